/*
 * Moves blade zones from one random point to the next. Each update hands the owners and zones to
 * the rebuild helper, then walks the zones to fly each blade or mark it for removal. Removals
 * gather in a command buffer that is played back after the walk.
 */
#include "game/gameplay/skill/SkillDanceOfBladeSystem.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "game/gameplay/skill/SkillDanceOfBladeComponent.h"

namespace Vantor::Skill {

void SkillDanceOfBladeSystem::Fly(BladeComponent& blade, Ecs::LocalTransform& transform,
                                  const Ecs::float3& owner, float dt) {
    if (!blade.HasTarget) {
        const glm::vec2 p = Engine::Random::InsideUnitCircle();
        // The point is fixed in the world once picked, so an owner who walks on does not drag it
        // along. With Range 4, a draw of (0.5, -0.25) lies 2 right of and 1 below the owner.
        blade.TargetPosition = {owner.x + p.x * blade.Range, owner.y + p.y * blade.Range, owner.z};
        blade.HasTarget = true;
    }
    const float step = dt * blade.Speed;
    const float d = glm::distance(transform.Position, blade.TargetPosition);
    // With a step of zero or more, this also catches a distance of 0, which the division below
    // could not take.
    if (d <= step) {
        blade.HasTarget = false;
        return;
    }
    const Ecs::float3 dir = (blade.TargetPosition - transform.Position) / d;
    transform.Position += dir * step;
    // The angle goes to degrees for the 225 offset and back to radians: flight along +x gives 225
    // degrees, along +y 315.
    transform.Rotation = Ecs::Math::RotateZ((std::atan2(dir.y, dir.x) * 57.29578f + 225.0f) * 0.017453292f);
}

void SkillDanceOfBladeSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners = World().Query().All<SkillDanceOfBladeComponent, Ecs::LocalTransform>().Build();
    _zones = World().Query().All<BladeComponent, GamePlay::AoeZoneComponent, Ecs::LocalTransform>().Build();
}

void SkillDanceOfBladeSystem::OnUpdate() {
    Ecs::World& world = World();
    const float dt = world.Time().DeltaTime;
    const bool built = _rebuild.Rebuild<SkillDanceOfBladeComponent>(
        _owners, _zones, *_ecb, GamePlay::TypePrefab::Blade,
        [](const SkillDanceOfBladeComponent& skill, int) {
            // The false flag makes the first Fly pick a point, so the zero position is never flown
            // to.
            return BladeComponent{Ecs::float3(0.0f), skill.Speed, skill.Range, false};
        },
        [](const SkillDanceOfBladeComponent& skill) { return skill.SizeBlade; });
    if (!built) return;
    _zones.ForEach<BladeComponent, const GamePlay::AoeZoneComponent, Ecs::LocalTransform>(
        [&](Ecs::Entity zone, BladeComponent& blade, const GamePlay::AoeZoneComponent& aoe,
            Ecs::LocalTransform& transform) {
            // Destruction is only recorded here, because the query is still being walked.
            if (!world.Exists(aoe.EntityOwner)) {
                _ecb->DestroyEntity(zone);
                return;
            }
            Ecs::LocalTransform owner;
            if (world.TryGetComponent(aoe.EntityOwner, owner)) Fly(blade, transform, owner.Position, dt);
        });
    _ecb->Playback();
}

}  // namespace Vantor::Skill
