/*
 * Takes creatures from alive to destroyed in three passes over one command buffer. A parallel pass
 * sets the action states, a serial pass reads them to mark and pay out the newly dead, and the
 * last pass runs down the corpse timers. Components are added and entities destroyed only at the
 * closing playback, so a creature marked in this update joins the corpse pass in the next one with
 * its full timer.
 */
#include "game/gameplay/gameplay/StateSystem.h"

#include <cmath>
#include <stdexcept>

#include "ecs/Transform.h"
#include "engine/core/Log.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CoinComponent.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/LootDropSystem.h"
#include "game/gameplay/gameplay/SkillHooks.h"
#include "game/gameplay/monster/MonstersController.h"

namespace Vantor::GamePlay {

// The order of the tests decides: death beats everything and attacking beats walking. With a range
// of 2, a distance of 2 attacks and 5 walks. Idle is left for a target that is out of range yet
// within WALK_DISTANCE, such as range 0 at distance 0.005.
ActionState StateSystem::GetActionState(const StatusComponent& status, float distance) {
    if (status.CurrentStatus.Hp <= 0.0f) return ActionState::Dead;
    if (status.CurrentStatus.Range >= distance) return ActionState::Attack;
    if (distance > WALK_DISTANCE) return ActionState::Walk;
    return ActionState::Idle;
}

void StateSystem::DestroyWithChildren(Ecs::World& world, Ecs::EntityCommandBuffer& ecb, Ecs::Entity entity) {
    // An entity that is already gone records nothing, which also avoids reading its child buffer.
    if (!world.Exists(entity)) return;
    if (world.HasComponent<Ecs::Child>(entity))
        for (const Ecs::Child& child : world.GetBuffer<Ecs::Child>(entity))
            if (world.Exists(child.Value)) ecb.DestroyEntity(child.Value);
    ecb.DestroyEntity(entity);
}

void StateSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _states = World()
                  .Query()
                  .All<TargetComponent, StatusComponent, Ecs::LocalTransform, ActionStateComponent>()
                  .Build();
    // Leaving out entities with a DeadComponent makes the payout happen once: after the playback
    // the creature no longer matches this query.
    _deaths = World()
                  .Query()
                  .All<ActionStateComponent, Ecs::LocalTransform, MonsterIndexComponent, LevelComponent>()
                  .None<DeadComponent>()
                  .Build();
    _corpses = World().Query().All<DeadComponent>().Build();
}

bool StateSystem::PayOut(Ecs::EntityCommandBuffer& ecb, Ecs::Entity creature, const Ecs::float3& position,
                         int level) {
    // Other creatures still become corpses but bring no loot and change no counter.
    if (!World().HasComponent<MonsterTagComponent>(creature)) return false;
    LootDropSystem::SpawnCoins(ecb, CoinType::Gold, GamePlayController::GetMonsterGoldDrop(level), position,
                               1);
    LootDropSystem::SpawnCoins(ecb, CoinType::Exp, GamePlayController::GetMonsterExpDrop(level), position, 1);
    GamePlayController::AdjustRewardExp(GamePlayController::GetMonsterRewardExpDrop(level));
    // The kill first: the win check that follows the live count's fall is the one that ends the match.
    GamePlayController::AdjustQuantityKillMonsters(1);
    GamePlayController::AdjustQuantityMonsters(-1);
    // A boss counts twice on purpose of the counters: one boss kill moves the monster counts by
    // one and the boss counts by one as well.
    if (World().HasComponent<BossTagComponent>(creature)) {
        GamePlayController::AdjustQuantityBosses(-1);
        GamePlayController::AdjustQuantityKillBosses(1);
    }
    return true;
}

void StateSystem::OnUpdate() {
    _states.ParallelForEach<const TargetComponent, const StatusComponent, const Ecs::LocalTransform,
                            ActionStateComponent>(
        [](const TargetComponent& target, const StatusComponent& status, const Ecs::LocalTransform& transform,
           ActionStateComponent& state) {
            // The distance is taken in all three axes, so a difference in z counts too; an offset
            // of (3, 4, 0) gives 5.
            const Ecs::float3 d = target.TargetPosition - transform.Position;
            state.State = GetActionState(status, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        });

    Ecs::EntityCommandBuffer& ecb = *_ecb;
    int kills = 0;
    _deaths.ForEach<const ActionStateComponent, const Ecs::LocalTransform, const MonsterIndexComponent,
                    const LevelComponent>(
        [&](Ecs::Entity creature, const ActionStateComponent& state, const Ecs::LocalTransform& transform,
            const MonsterIndexComponent& index, const LevelComponent& level) {
            if (state.State != ActionState::Dead) return;
            float timer = 0.0f;
            try {
                timer = Monster::MonstersController::GetMonsterData(index.MonsterIndex)
                            .GetDurationAnimation(ActionState::Dead);
            } catch (const std::out_of_range&) {
                // A kind the table lacks has no death animation: the corpse goes at the next timer pass.
            }
            ecb.AddComponent(creature, DeadComponent{timer});
            // Only paid kills are counted, and the kill drive gets their sum: three monsters dying
            // in one update make one call with 3.
            if (PayOut(ecb, creature, transform.Position, level.Level)) ++kills;
        });
    if (kills > 0) SkillHooks::IncreasePlayerDame(kills);

    const float dt = World().Time().DeltaTime;
    _corpses.ForEach<DeadComponent>([&](Ecs::Entity e, DeadComponent& dead) {
        // The timer is tested before it is lowered, so a corpse is seen at least once: 0.05
        // seconds at a dt of 0.02 falls to 0.03, 0.01 and -0.01, and the fourth visit destroys it.
        if (dead.Timer <= 0.0f) DestroyWithChildren(World(), ecb, e);
        dead.Timer -= dt;
    });
    // Playback waits until all loops are done, because adding components or destroying entities
    // inside them would change the sets being visited.
    ecb.Playback();
}

}  // namespace Vantor::GamePlay
