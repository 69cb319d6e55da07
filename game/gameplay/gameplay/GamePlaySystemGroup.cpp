/*
 * Builds the list of battle systems once per world and runs it as one unit each frame. The order
 * in which the systems are added is the order of the battle's frame, so moving a line changes
 * which system sees another's results in the same frame. The update is bracketed by two calls to
 * the match controller, which hold back win checks until the last system has run.
 */
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"

#include "game/gameplay/gameplay/AoeZoneSystem.h"
#include "game/gameplay/gameplay/EffectSystem.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/LightningSystem.h"
#include "game/gameplay/gameplay/LootDropSystem.h"
#include "game/gameplay/gameplay/RegenerationSystem.h"
#include "game/gameplay/gameplay/RendererSystem.h"
#include "game/gameplay/gameplay/StateSystem.h"
#include "game/gameplay/gameplay/TextDameSystem.h"
#include "game/gameplay/monster/AnimationSystem.h"
#include "game/gameplay/monster/AttackSystem.h"
#include "game/gameplay/monster/MonsterMovementSystem.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/pet/SkillSummonPetSystem.h"
#include "game/gameplay/pickup/PickupSystem.h"
#include "game/gameplay/projectile/ProjectileSystem.h"
#include "game/gameplay/skill/SkillDanceOfBladeSystem.h"
#include "game/gameplay/skill/SkillDivideSystem.h"
#include "game/gameplay/skill/SkillFireOrbSystem.h"
#include "game/gameplay/skill/SkillFrostOrbSystem.h"
#include "game/gameplay/skill/SkillIronBastionSystem.h"
#include "game/gameplay/skill/SkillLightningBigSystem.h"
#include "game/gameplay/skill/SkillLightningRandomSystem.h"
#include "game/gameplay/skill/SkillMultiDirectionArrowSystem.h"
#include "game/gameplay/skill/SkillPoisonZoneSystem.h"
#include "game/gameplay/skill/SkillPrisonSystem.h"
#include "game/gameplay/skill/SkillReactiveBlockSystem.h"
#include "game/gameplay/skill/SkillSummonGolemSystem.h"

namespace Vantor::GamePlay {

GamePlaySystemGroup& GamePlaySystemGroup::Of(Ecs::World& world) {
    // A group already in the simulation is returned as it is, so repeated calls neither add the
    // systems twice nor reset their state.
    if (auto* group = world.Simulation().GetSystem<GamePlaySystemGroup>()) return *group;
    auto& group = world.Simulation().AddSystem<GamePlaySystemGroup>();
    // The battle's frame, in this order.
    group.AddSystem<Monster::MonsterSpawnerSystem>();
    group.AddSystem<Monster::MonsterMovementSystem>();
    group.AddSystem<Projectile::ProjectileSystem>();
    group.AddSystem<Monster::AttackSystem>();
    // The active skills make their arrows, strikes and zones before those are applied.
    group.AddSystem<Skill::SkillMultiDirectionArrowSystem>();
    group.AddSystem<Skill::SkillFrostOrbSystem>();
    group.AddSystem<Skill::SkillLightningBigSystem>();
    group.AddSystem<Skill::SkillLightningRandomSystem>();
    group.AddSystem<Skill::SkillFireOrbSystem>();
    group.AddSystem<Skill::SkillDanceOfBladeSystem>();
    group.AddSystem<Skill::SkillPoisonZoneSystem>();
    // A strike deals its damage in this system's update, so a skill system placed after it would
    // have its strikes land a frame later.
    group.AddSystem<LightningSystem>();
    group.AddSystem<AoeZoneSystem>();
    group.AddSystem<Skill::SkillIronBastionSystem>();
    group.AddSystem<Skill::SkillReactiveBlockSystem>();
    group.AddSystem<Skill::SkillPrisonSystem>();
    group.AddSystem<EffectSystem>();
    group.AddSystem<RegenerationSystem>();
    group.AddSystem<StateSystem>();
    group.AddSystem<Skill::SkillDivideSystem>();
    group.AddSystem<Skill::SkillSummonGolemSystem>();
    group.AddSystem<Pet::SkillSummonPetSystem>();
    // Coins already in the world at this point are moved or paid in this frame; coins that enter
    // later wait for the next one.
    group.AddSystem<LootDropSystem>();
    group.AddSystem<Pickup::PickupSystem>();
    group.AddSystem<TextDameSystem>();
    group.AddSystem<RendererSystem>();
    group.AddSystem<Monster::AnimationSystem>();
    return group;
}

void GamePlaySystemGroup::OnUpdate() {
    // Counters can pass through zero in mid-frame. If the last monster divides, the live count may
    // go from 1 to 0 and then to 2 when its copies are counted; a check at 0 would end the match
    // too early.
    GamePlayController::BeginBattleUpdate();
    Ecs::SystemGroup::OnUpdate();
    GamePlayController::EndBattleUpdate();
}

}  // namespace Vantor::GamePlay
