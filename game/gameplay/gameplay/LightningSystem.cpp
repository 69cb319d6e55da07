/*
 * Turns a cast into a short-lived strike entity and resolves its damage in one update.
 * CreateLighting writes the strike with its reach, target side and scaled stats; the next update
 * tests it against one shared list of targets and marks it dead. That mark takes it out of the
 * damage query but not out of the drawing query, so the visual can outlast the hit.
 */
#include "game/gameplay/gameplay/LightningSystem.h"

#include <glm/geometric.hpp>

#include "ecs/Transform.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/LightningComponent.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"

namespace Vantor::GamePlay {

void LightningSystem::CreateLighting(Core::ECS::IEntityWriter& writer, TypePrefab typeLighting,
                                     const Ecs::float3& position, float radius, TypeCreature typeTarget,
                                     const StatusComponent& statusComponent, float percentDame) {
    PrefabComponent prefab;
    // Without a template there is nothing to instantiate, so the cast ends before any entity is
    // made.
    if (!PrefabController::TryGetPrefabComponent(typeLighting, prefab)) return;
    const Ecs::Entity e = writer.Instantiate(prefab.Prefab);
    writer.AddComponent(e, LightningComponent{radius, typeTarget, prefab.VfxDuration, typeLighting});
    // The visual grows with the reach.
    writer.AddOrSetComponent(e, Ecs::LocalTransform{position, prefab.Rotation, prefab.Scale * radius});
    // The stats are copied, so the caster's own stay unchanged. With Damage 40 and percentDame 0.5
    // the strike carries 20.
    StatusComponent status = statusComponent;
    status.CurrentStatus.Damage *= percentDame;
    writer.AddOrSetComponent(e, status);
    writer.AddOrSetComponent(e, RendererComponent::Default());
}

void LightningSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _targetQuery = BattleTargets::BuildQuery(World());
    // Excluding DeadComponent is what limits a strike to one round of hits.
    _strikes = World()
                   .Query()
                   .All<LightningComponent, Ecs::LocalTransform, StatusComponent>()
                   .None<DeadComponent>()
                   .Build();
    // Dying strikes still match here, so the early exit in OnUpdate is taken once no strike is
    // left.
    _any = World().Query().All<LightningComponent>().Build();
    _visible = World().Query().All<LightningComponent, Ecs::LocalTransform, RendererComponent>().Build();
}

void LightningSystem::Render(Engine::Renderer& renderer, int order) {
    _batch.DrawEach(_visible, &LightningComponent::TypeLighting, renderer, order);
}

void LightningSystem::OnUpdate() {
    if (_any.IsEmpty()) return;
    Ecs::World& world = World();
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _targets.Take(world, _targetQuery);
    _strikes.ForEach<const LightningComponent, const Ecs::LocalTransform, const StatusComponent>(
        [&](Ecs::Entity strike, const LightningComponent& lightning, const Ecs::LocalTransform& t,
            const StatusComponent& status) {
            // The list is not refreshed: a creature felled by one strike can still take the next.
            for (const BattleTargets::Target& target : _targets.Targets()) {
                if (target.Side != lightning.TypeTarget) continue;
                // The distance includes z, and a target exactly at the radius is still hit.
                if (glm::distance(target.Position, t.Position) > lightning.Radius) continue;
                // percentDame is already part of the strike's Damage, so it is not applied again
                // here.
                BattleTargets::Hit(world, ecb, status.CurrentStatus, 1.0f, target);
            }
            // Recorded in the buffer because adding a component while the query is being walked
            // would change the entities under the loop.
            ecb.AddComponent(strike, DeadComponent{lightning.Duration});
        });
    ecb.Playback();
}

}  // namespace Vantor::GamePlay
