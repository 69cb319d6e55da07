/*
 * Throws poison zones around the owners of the skill and removes them when their time is up. An
 * update first walks the owners, recording new zones for those whose countdown has ended, then
 * walks the existing zones and records the expired ones for removal. Both walks write to the same
 * command buffer, so the single playback at the end applies everything. A zone carries its own
 * copy of the damage, radius and effects, so later changes to the skill do not alter zones already
 * thrown.
 */
#include "game/gameplay/skill/SkillPoisonZoneSystem.h"

#include "ecs/Transform.h"
#include "engine/core/Random.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/gameplay/base/AoeZoneComponent.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/skill/PoisonZoneComponent.h"

namespace Vantor::Skill {

using GamePlay::EffectBuffer;

EffectBuffer SkillPoisonZoneSystem::SlowEffect(const SkillPoisonZoneComponent& skill) {
    EffectBuffer slow;
    slow.TypeEffect = GamePlay::TypeEffect::AdjustMoveSpeed;
    slow.Duration = skill.DurationEffect;
    // PercentSlow is stored as a positive share and the sign is turned here: 0.3 becomes -0.3.
    slow.Value = -skill.PercentSlow;
    slow.IsPercent = true;
    return slow.UpdatePrefabVfx();
}

EffectBuffer SkillPoisonZoneSystem::PoisonEffect(const SkillPoisonZoneComponent& skill) {
    EffectBuffer poison;
    poison.TypeEffect = GamePlay::TypeEffect::Poison;
    poison.Duration = skill.DurationEffect;
    // Positive: the effect system takes this share of the maximum Hp away each second.
    poison.Value = skill.PercentHpPoisonDame;
    poison.IsPercent = true;
    return poison.UpdatePrefabVfx();
}

void SkillPoisonZoneSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    // StatusComponent is not read in the walk, but requiring it keeps entities without a status
    // from throwing zones.
    _owners = World()
                  .Query()
                  .All<SkillPoisonZoneComponent, Ecs::LocalTransform, GamePlay::StatusComponent>()
                  .Build();
    _zones = World().Query().All<PoisonZoneComponent>().Build();
}

void SkillPoisonZoneSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    Core::ECS::EcbEntityWriter writer(*_ecb);
    // The template is looked up once per update for all owners. While it is not available the
    // owners are skipped entirely, so their countdowns stand still.
    GamePlay::PrefabComponent prefab;
    if (!_owners.IsEmpty() &&
        GamePlay::PrefabController::TryGetPrefabComponent(GamePlay::TypePrefab::PoisonZone, prefab))
        _owners.ForEach<SkillPoisonZoneComponent, const Ecs::LocalTransform>(
            [&](Ecs::Entity owner, SkillPoisonZoneComponent& skill, const Ecs::LocalTransform& t) {
                // The countdown is tested before it is lowered, so the throw comes on the update
                // after it runs out. With Rate 1 and updates of 0.25 seconds, four updates bring
                // it to 0 and the fifth throws.
                if (skill.Cooldown > 0.0f) {
                    skill.Cooldown -= dt;
                    return;
                }
                skill.Cooldown = skill.Rate;
                for (int i = 0; i < skill.Quantity; ++i) {
                    const glm::vec2 p = Engine::Random::InsideUnitCircle();
                    // The random point in the unit circle is stretched by Range: with Range 5,
                    // (0.6, -0.2) becomes an offset of (3, -1). The depth stays the owner's.
                    const Ecs::float3 position(t.Position.x + p.x * skill.Range,
                                               t.Position.y + p.y * skill.Range, t.Position.z);
                    const Ecs::Entity e = writer.Instantiate(prefab.Prefab);
                    // The radius scales the template here and is also handed to the damage zone
                    // below, so the visible size follows the area of effect. It takes a template
                    // whose scale matches a radius of 1.
                    writer.AddOrSetComponent(
                        e, Ecs::LocalTransform{position, prefab.Rotation, prefab.Scale * skill.RadiusZone});
                    writer.AddComponent(
                        e, GamePlay::AoeZoneComponent{owner, 0.0f, skill.RadiusZone, skill.PercentZoneDame,
                                                      skill.RateDame, skill.TypeTarget,
                                                      GamePlay::TypePrefab::PoisonZone});
                    writer.AddComponent(e, PoisonZoneComponent{skill.DurationZone});
                    // These effects sit on the zone itself, as the set to be given to the
                    // creatures it reaches.
                    auto effects = writer.AddBuffer<EffectBuffer>(e);
                    effects.Add(SlowEffect(skill));
                    effects.Add(PoisonEffect(skill));
                    writer.AddBuffer<GamePlay::AoeZoneHitEffectBuffer>(e);
                    writer.AddOrSetComponent(e, GamePlay::RendererComponent::Default());
                }
            });
    // Expiry runs in every update, so zones end on time even once nobody owns the skill. Zones made above
    // exist only after playback and count from the next update.
    _zones.ForEach<PoisonZoneComponent>([&](Ecs::Entity zone, PoisonZoneComponent& poison) {
        poison.Duration -= dt;
        // The test is strict, so a zone whose time is exactly 0 lasts one more update.
        if (poison.Duration < 0.0f) _ecb->DestroyEntity(zone);
    });
    _ecb->Playback();
}

}  // namespace Vantor::Skill
