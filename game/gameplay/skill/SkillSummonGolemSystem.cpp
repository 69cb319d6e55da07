/*
 * Runs each owner through a small cycle: while a golem exists the owner's timer stands still, once
 * it is gone the timer runs down, and at zero a new golem is spawned at the owner's position.
 * IsUpdated tells whether the current skill component has already done a summon, so a fresh
 * component makes the old golem go first. Spawning, stats, tags and destruction are recorded in
 * one command buffer and take effect at Playback.
 */
#include "game/gameplay/skill/SkillSummonGolemSystem.h"

#include "ecs/Transform.h"
#include "engine/core/Log.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/StateSystem.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/monster/MonstersController.h"
#include "game/gameplay/skill/GolemTagComponent.h"
#include "game/gameplay/skill/SkillBuffer.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillSummonGolemComponent.h"

namespace Vantor::Skill {

using GamePlay::StatusComponent;

void SkillSummonGolemSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners = World().Query().All<StatusComponent, Ecs::LocalTransform, SkillSummonGolemComponent>().Build();
    _golems = World().Query().All<GolemTagComponent>().Build();
}

void SkillSummonGolemSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    // Read once before the loop: a golem recorded below is not counted until a later update, after
    // Playback.
    const bool golemExists = _golems.Count() == 1;
    Ecs::Entity golem;
    if (golemExists) _golems.ForEach<>([&](Ecs::Entity e) { golem = e; });
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    Core::ECS::EcbEntityWriter writer(ecb);
    _owners.ForEach<const StatusComponent, const Ecs::LocalTransform, SkillSummonGolemComponent>(
        [&](Ecs::Entity owner, const StatusComponent& status, const Ecs::LocalTransform& t,
            SkillSummonGolemComponent& skill) {
            if (golemExists) {
                // A component that has not summoned yet belongs to a new skill level, so the golem
                // of the old level is removed; the replacement comes in a later update, once
                // _golems no longer finds it.
                if (!skill.IsUpdated) GamePlay::StateSystem::DestroyWithChildren(World(), ecb, golem);
                return;
            }
            // Reached only without a golem, so the delay starts at its death: a RespawnTime of 10
            // set at the summon is still 10 when the golem dies.
            if (skill.Timer > 0.0f) {
                skill.Timer -= dt;
                return;
            }
            // Set before the spawn is tried, so a failed spawn is retried, and its error logged,
            // once per RespawnTime instead of every frame.
            skill.Timer = skill.RespawnTime;
            skill.IsUpdated = true;
            const Ecs::Entity summoned = Monster::MonsterSpawnerSystem::BaseSpawnMonster(
                writer, Monster::MonstersController::GetIndexGolemData(), t.Position, 1,
                GamePlay::TypePrefab::PetAura, false, skill.PercentSize, 1.0f);
            if (summoned.IsNull()) {
                Engine::Log::Error(
                    "No golem could be built: no Empty template or no golem in the monster table");
                return;
            }
            StatusComponent stats = status * skill.PercentStatus;
            // Set after the scaling, so the golem keeps its contact range whatever the owner's
            // Range is.
            stats.SetProperty(Inventory::Enums::PropertyId::Range, ATTACK_RANGE_GOLEM);
            ecb.SetComponent(summoned, stats);
            // _golems finds the golem by this tag; without it the owner would summon another after
            // each RespawnTime.
            ecb.AddComponent(summoned, GolemTagComponent{});
            ecb.AddComponent(summoned, GamePlay::PetTagComponent{});
            if (!skill.HaveSomePlayerSkill || !World().HasComponent<SkillBuffer>(owner)) return;
            // Only Iron Bastion is handed on. Levels count from 0, so an owner at level 2 gives 3
            // raises.
            for (const SkillBuffer& owned : SkillMN::GetOwnerSkills(owner))
                if (owned.TypeSkill == TypeSkill::SkillIronBastion)
                    SkillMN::IncreaseMonsterSkillLevel(writer, summoned, TypeSkill::SkillIronBastion,
                                                       owned.Level + 1, StatusComponent{});
        });
    ecb.Playback();
}

}  // namespace Vantor::Skill
