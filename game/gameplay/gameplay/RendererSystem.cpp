/*
 * Culls in two phases. Parallel passes over roots and children compare positions with the camera
 * planes and set the flags in RendererComponent; a serial pass then carries changed flags over to
 * the companion sprite and particle objects. HasInCameraChanged links the two phases and stays set
 * until a companion has taken the new state.
 */
#include "game/gameplay/gameplay/RendererSystem.h"

#include "ecs/Transform.h"
#include "game/gameplay/base/ParticleRendererObject.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/SpriteRendererObject.h"
#include "game/gameplay/gameplay/BattleCamera.h"

namespace Vantor::GamePlay {

namespace {

void UpdateFlag(const std::array<Engine::Plane, 6>& planes, const Ecs::float3& p, RendererComponent& renderer) {
    const bool visible = RendererSystem::IsVisible(planes, p);
    // An unchanged result leaves HasInCameraChanged alone, so a change still waiting for a
    // companion is not lost.
    if (visible == renderer.InCamera) return;
    renderer.InCamera = visible;
    renderer.HasInCameraChanged = true;
}

}  // namespace

bool RendererSystem::IsVisible(const std::array<Engine::Plane, 6>& planes, const Ecs::float3& p) {
    for (const Engine::Plane& plane : planes)
        if (plane.SignedDistance(p) < 0.0f) return false;
    return true;
}

void RendererSystem::OnCreate() {
    _planes.emplace();
    _planes->fill(Engine::Plane{});
    // The Parent component separates the two queries, so no renderer is tested twice. A child's
    // LocalTransform is relative to its parent and would give the wrong point, hence the world
    // matrix there.
    _roots = World().Query().All<RendererComponent, Ecs::LocalTransform>().None<Ecs::Parent>().Build();
    _children = World().Query().All<RendererComponent, Ecs::LocalToWorld, Ecs::Parent>().Build();
    _all = World().Query().All<RendererComponent>().Build();
}

void RendererSystem::OnDestroy() { _planes.reset(); }

void RendererSystem::OnUpdate() {
    if (!_planes) return;
    // A fixed camera goes before the battle camera. With neither, the update ends here and every
    // renderer keeps its last state.
    if (_camera) {
        *_planes = _camera->FrustumPlanes();
    } else {
        auto main = BattleCamera::Main();
        if (!main.IsAlive()) return;
        *_planes = main->Camera.FrustumPlanes();
    }
    // The jobs capture a copy of the planes by value and so do not reach into the system's
    // members.
    const std::array<Engine::Plane, 6> planes = *_planes;
    _roots.ParallelForEach<RendererComponent, const Ecs::LocalTransform>(
        [planes](RendererComponent& renderer, const Ecs::LocalTransform& t) { UpdateFlag(planes, t.Position, renderer); });
    // A child (an aura) is tested at its own world position, the origin of its world matrix.
    _children.ParallelForEach<RendererComponent, const Ecs::LocalToWorld>(
        [planes](RendererComponent& renderer, const Ecs::LocalToWorld& m) {
            UpdateFlag(planes, Ecs::float3(m.Value[3]), renderer);
        });

    Ecs::World& world = World();
    _all.ForEach<RendererComponent>([&world](Ecs::Entity e, RendererComponent& renderer) {
        if (!renderer.HasInCameraChanged) return;
        if (auto sprite = world.GetComponentObject<SpriteRendererObject>(e)) {
            sprite->Enabled = renderer.InCamera;
            renderer.HasInCameraChanged = false;
        }
        // This is a second test, not an else, because an entity may carry both companions. The
        // flag was read at the top, so clearing it for the sprite does not skip the particles.
        if (auto particles = world.GetComponentObject<ParticleRendererObject>(e)) {
            particles->Enabled = renderer.InCamera;
            renderer.HasInCameraChanged = false;
        }
    });
}

}  // namespace Vantor::GamePlay
