/*
 * Places each orb on a circle around its owner. The position is worked out afresh from the elapsed
 * time instead of being advanced frame by frame, so no error builds up and the spacing holds. Each
 * update runs the rebuild helper first, then the walk over the zones, then the playback of
 * recorded removals.
 */
#include "game/gameplay/skill/SkillFireOrbSystem.h"

#include <cmath>

#include "game/gameplay/skill/SkillFireOrbComponent.h"

namespace Vantor::Skill {

// With Speed 90, t 1, Index 1 of 4 and Radius 2, the angle is 90 + 90 = 180 degrees and the offset
// (-2, 0, 0). MaxIndex must not be 0, as it divides.
Ecs::float3 SkillFireOrbSystem::GetOrbitPosition(const FireOrbComponent& orb, float t) {
    const float degrees =
        orb.Speed * t + static_cast<float>(orb.Index) * 360.0f / static_cast<float>(orb.MaxIndex);
    const float a = degrees * 0.017453292f;
    return {orb.Radius * std::cos(a), orb.Radius * std::sin(a), 0.0f};
}

void SkillFireOrbSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners = World().Query().All<SkillFireOrbComponent, Ecs::LocalTransform>().Build();
    _zones = World().Query().All<FireOrbComponent, GamePlay::AoeZoneComponent, Ecs::LocalTransform>().Build();
}

void SkillFireOrbSystem::OnUpdate() {
    Ecs::World& world = World();
    const float t = static_cast<float>(world.Time().ElapsedTime);
    const bool built = _rebuild.Rebuild<SkillFireOrbComponent>(
        _owners, _zones, *_ecb, GamePlay::TypePrefab::FireOrb,
        [](const SkillFireOrbComponent& skill, int i) {
            // The skill's Quantity becomes MaxIndex, which splits the full circle into that many
            // equal parts.
            return FireOrbComponent{i, skill.Quantity, skill.Speed, skill.Radius};
        },
        [](const SkillFireOrbComponent& skill) { return skill.Size; });
    if (!built) return;
    _zones.ForEach<const FireOrbComponent, const GamePlay::AoeZoneComponent, Ecs::LocalTransform>(
        [&](Ecs::Entity zone, const FireOrbComponent& orb, const GamePlay::AoeZoneComponent& aoe,
            Ecs::LocalTransform& transform) {
            if (!world.Exists(aoe.EntityOwner)) {
                _ecb->DestroyEntity(zone);
                return;
            }
            Ecs::LocalTransform owner;
            // An owner without a transform leaves its orb where it was.
            if (world.TryGetComponent(aoe.EntityOwner, owner))
                transform.Position = owner.Position + GetOrbitPosition(orb, t);
        });
    _ecb->Playback();
}

}  // namespace Vantor::Skill
