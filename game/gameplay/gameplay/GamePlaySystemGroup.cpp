#include "game/gameplay/gameplay/GamePlaySystemGroup.h"

#include "game/gameplay/gameplay/EffectSystem.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/LootDropSystem.h"
#include "game/gameplay/gameplay/RegenerationSystem.h"
#include "game/gameplay/gameplay/StateSystem.h"
#include "game/gameplay/gameplay/TextDameSystem.h"
#include "game/gameplay/monster/AttackSystem.h"
#include "game/gameplay/monster/MonsterMovementSystem.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/projectile/ProjectileSystem.h"
#include "game/gameplay/skill/SkillDivideSystem.h"
#include "game/gameplay/skill/SkillIronBastionSystem.h"
#include "game/gameplay/skill/SkillPrisonSystem.h"
#include "game/gameplay/skill/SkillReactiveBlockSystem.h"
#include "game/gameplay/skill/SkillSummonGolemSystem.h"

namespace Vantor::GamePlay {

GamePlaySystemGroup& GamePlaySystemGroup::Of(Ecs::World& world) {
    if (auto* group = world.Simulation().GetSystem<GamePlaySystemGroup>()) return *group;
    auto& group = world.Simulation().AddSystem<GamePlaySystemGroup>();
    // The battle's frame, in this order.
    group.AddSystem<Monster::MonsterSpawnerSystem>();
    group.AddSystem<Monster::MonsterMovementSystem>();
    group.AddSystem<Projectile::ProjectileSystem>();
    group.AddSystem<Monster::AttackSystem>();
    group.AddSystem<Skill::SkillIronBastionSystem>();
    group.AddSystem<Skill::SkillReactiveBlockSystem>();
    group.AddSystem<Skill::SkillPrisonSystem>();
    group.AddSystem<EffectSystem>();
    group.AddSystem<RegenerationSystem>();
    group.AddSystem<StateSystem>();
    group.AddSystem<Skill::SkillDivideSystem>();
    group.AddSystem<Skill::SkillSummonGolemSystem>();
    group.AddSystem<LootDropSystem>();
    group.AddSystem<TextDameSystem>();
    return group;
}

void GamePlaySystemGroup::OnUpdate() {
    GamePlayController::BeginBattleUpdate();
    Ecs::SystemGroup::OnUpdate();
    GamePlayController::EndBattleUpdate();
}

}  // namespace Vantor::GamePlay
