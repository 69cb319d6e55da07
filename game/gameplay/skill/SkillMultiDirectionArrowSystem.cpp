/*
 * Counts down each owner's cooldown and, once it is used up, records one arrow per ring direction.
 * The arrows go through a command buffer that is played back after the walk, so the query is not
 * disturbed while it is iterated. The direction list is scratch space shared by the owners and
 * refilled for each one that fires.
 */
#include "game/gameplay/skill/SkillMultiDirectionArrowSystem.h"

#include <cmath>

#include "ecs/Transform.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/projectile/ProjectileSystem.h"
#include "game/gameplay/skill/SkillMultiDirectionArrowComponent.h"

namespace Vantor::Skill {

void SkillMultiDirectionArrowSystem::RingDirections(int quantity, std::vector<Ecs::float3>& out) {
    out.clear();
    for (int i = 0; i < quantity; ++i) {
        // Four arrows give 0, 90, 180 and 270 degrees; i stops short of quantity, so the last
        // arrow does not repeat the first. A quantity of 0 never reaches this division.
        const float angle = 6.2831855f / static_cast<float>(quantity) * static_cast<float>(i);
        out.emplace_back(std::cos(angle), std::sin(angle), 0.0f);
    }
}

void SkillMultiDirectionArrowSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    // Dying owners keep firing until their entity is gone.
    _owners = World()
                  .Query()
                  .All<SkillMultiDirectionArrowComponent, GamePlay::StatusComponent, Ecs::LocalTransform>()
                  .Build();
}

void SkillMultiDirectionArrowSystem::OnUpdate() {
    Ecs::World& world = World();
    const float dt = world.Time().DeltaTime;
    Core::ECS::EcbEntityWriter writer(*_ecb);
    _owners.ForEach<SkillMultiDirectionArrowComponent, const GamePlay::StatusComponent,
                    const Ecs::LocalTransform>(
        [&](Ecs::Entity owner, SkillMultiDirectionArrowComponent& skill,
            const GamePlay::StatusComponent& status, const Ecs::LocalTransform& t) {
            // With Rate 0.5 and updates of 0.2 seconds the countdown goes 0.3, 0.1, -0.1, so the
            // volley comes on the third update.
            skill.Cooldown -= dt;
            if (skill.Cooldown > 0.0f) return;
            GamePlay::MonsterIndexComponent index;
            // An owner without a monster index passes -1.
            const int monsterIndex = world.TryGetComponent(owner, index) ? index.MonsterIndex : -1;
            RingDirections(skill.QuantityArrow, _directions);
            for (const Ecs::float3& direction : _directions)
                Projectile::ProjectileSystem::CreateArrow(
                    writer, t.Position, direction, skill.Speed * status.CurrentStatus.AttackSpeed, owner,
                    skill.TypeCreature, skill.TypeTarget, skill.PercentDame, monsterIndex, DISTANCE_LIMIT,
                    false);
            // The overshoot below zero is dropped.
            skill.Cooldown = skill.Rate;
        });
    _ecb->Playback();
}

}  // namespace Vantor::Skill
