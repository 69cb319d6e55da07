/*
 * Turns each owner's running cooldown into a volley of orbs, in one pass over the owners per
 * update. The positions of the live monsters are copied into a member array first, so all volleys
 * of the update draw from the same snapshot. Orbs are recorded through a writer over the command
 * buffer and come into being at the playback after the loop, so no entity is created while the
 * owner query is being walked.
 */
#include "game/gameplay/skill/SkillFrostOrbSystem.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/projectile/ProjectileSystem.h"
#include "game/gameplay/skill/SkillFrostOrbComponent.h"

namespace Vantor::Skill {

Ecs::float3 SkillFrostOrbSystem::Aim(const Ecs::float3& from, const Ecs::float3& to) {
    const Ecs::float3 offset = to - from;
    // A NaN length fails the greater-than test below and an infinite one fails isfinite, so
    // neither reaches the division. An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
    const float length = glm::length(offset);
    // A monster standing on its owner gives no direction: fly straight up rather than along NaN.
    if (!(length > 1e-6f) || !std::isfinite(length)) return {0.0f, 0.0f, 1.0f};
    return offset / length;
}

void SkillFrostOrbSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners =
        World().Query().All<SkillFrostOrbComponent, Ecs::LocalTransform, GamePlay::StatusComponent>().Build();
    _monsterQuery = World()
                        .Query()
                        .All<Ecs::LocalTransform, GamePlay::StatusComponent, GamePlay::MonsterTagComponent>()
                        .None<GamePlay::DeadComponent>()
                        .Build();
}

void SkillFrostOrbSystem::OnUpdate() {
    if (_owners.IsEmpty()) return;
    const float dt = World().Time().DeltaTime;
    // Every owner of this update aims at the monsters alive at its start.
    _monsterQuery.ToComponentArray<Ecs::LocalTransform>(_monsters);
    const int count = static_cast<int>(_monsters.size());
    Core::ECS::EcbEntityWriter writer(*_ecb);
    _owners.ForEach<SkillFrostOrbComponent, const Ecs::LocalTransform>(
        [&](Ecs::Entity owner, SkillFrostOrbComponent& skill, const Ecs::LocalTransform& t) {
            // The test comes before the subtraction, so the update that brings the countdown to
            // zero or below does not fire; the next one does. With Cooldown 0.02 and dt 0.016 it
            // goes to 0.004, then to -0.012, and the third update fires.
            if (skill.Cooldown > 0.0f) {
                skill.Cooldown -= dt;
                return;
            }
            skill.Cooldown = skill.Rate;
            // A Quantity of zero or less fires nothing, yet the countdown has already been
            // restarted.
            for (int i = 0; i < skill.Quantity; ++i) {
                // The draw is made per orb, and only when count is above zero, because an empty
                // snapshot has no element to index.
                const Ecs::float3 direction =
                    count > 0 ? Aim(t.Position,
                                    _monsters[static_cast<size_t>(Engine::Random::Range(0, count))].Position)
                              : Ecs::float3(0.0f, 0.0f, 1.0f);
                Projectile::ProjectileSystem::CreateProjectile(
                    writer, t.Position, direction, Ecs::Math::Identity(), skill.Speed, owner,
                    GamePlay::TypeCreature::Monster, GamePlay::TypePrefab::FrostOrb, skill.PercentDame,
                    skill.DistanceLimit, true);
            }
        });
    _ecb->Playback();
}

}  // namespace Vantor::Skill
