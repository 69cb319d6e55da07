/*
 * Checks how creatures choose between attacking, walking, standing and dying, and what a death
 * sets off. An update picks the state from health, range and target distance. A newly dead
 * creature gets a DeadComponent whose timer keeps the corpse for its animation, and a monster also
 * pays coins and experience and changes the match counts. Later updates run the timer down and
 * destroy the entity with its direct children. The match counts are shared static state, so the
 * helpers have to raise them for each monster they add.
 */
#include "game/gameplay/gameplay/StateSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ecs/TransformSystem.h"
#include "game/gameplay/base/CoinComponent.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/player/PlayerDataController.h"
#include "game/gameplay/skill/SkillKillDriveComponent.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;

namespace {

class StateSystemTest : public BattleSystemFixture {
protected:
    Ecs::Entity Monster(Ecs::float3 p, float hp, bool boss = false) {
        Ecs::Entity e = Creature(p, hp);
        world.AddComponent(e, MonsterTagComponent{});
        // A death lowers the live count again, so a monster added without this would bring the
        // count too low and could disturb the win check.
        GamePlayController::AdjustQuantityMonsters(1);
        if (boss) {
            world.AddComponent(e, BossTagComponent{});
            GamePlayController::AdjustQuantityBosses(1);
        }
        return e;
    }
    // Only sets health to 0. State, rewards and timer follow in the next StateSystem run.
    void Kill(Ecs::Entity e) { world.GetComponent<StatusComponent>(e).CurrentStatus.Hp = 0; }
    ActionState State(Ecs::Entity e) { return world.GetComponent<ActionStateComponent>(e).State; }
};

}  // namespace

TEST(StateRulesTest, StatesAtTheirBoundaries) {
    struct Case {
        float Hp, Range, Distance;
        ActionState Expected;
    };
    // The rules apply in order: no health left is dead, a distance up to the range attacks, a
    // distance above 0.01 walks, and what remains stands idle.
    const Case cases[] = {
        {10, 0, 0, ActionState::Attack},     // range 0 reaches a target it stands on
        {10, 0, 0.005f, ActionState::Idle},  // out of range, too close to walk
        {10, 0, 0.01f, ActionState::Idle},   // the walking threshold itself stands
        {10, 0, 0.02f, ActionState::Walk},
        {10, 2, 2, ActionState::Attack},  // the range itself still strikes
        {10, 2, 2.001f, ActionState::Walk},
        {0, 5, 1, ActionState::Dead},  // exactly 0 is dead, in range or not
        {-3, 0, 9, ActionState::Dead},
        {0.001f, 5, 1, ActionState::Attack},
    };
    for (const Case& c : cases) {
        StatusComponent s;
        s.CurrentStatus.Hp = c.Hp;
        s.CurrentStatus.Range = c.Range;
        EXPECT_EQ(StateSystem::GetActionState(s, c.Distance), c.Expected)
            << "hp " << c.Hp << " range " << c.Range << " distance " << c.Distance;
    }
}

TEST_F(StateSystemTest, TheJobMeasuresTheDistanceInThreeDimensionsToTheTargetPosition) {
    StartBattle();
    Ecs::Entity e = Creature({0, 0, 0}, 10);
    world.GetComponent<StatusComponent>(e).CurrentStatus.Range = 1;
    // Without z the distance would be 0.85 and within the range of 1, so a flat measurement would
    // attack here instead of walking.
    world.GetComponent<TargetComponent>(e).TargetPosition = {0.6f, 0.6f, 0.6f};  // 1.04 away
    Run<StateSystem>(0.1f);
    EXPECT_EQ(State(e), ActionState::Walk);
    world.GetComponent<TargetComponent>(e).TargetPosition = {0.5f, 0.5f, 0.5f};  // 0.87 away
    Run<StateSystem>(0.1f);
    EXPECT_EQ(State(e), ActionState::Attack);
}

TEST_F(StateSystemTest, AMonsterDiesOnceWithItsCoinsExperienceAndCountsAndItsCorpseStaysForItsAnimation) {
    monsters->MonstersData[0].AnimationFrameDuration = 0.1f;
    // The corpse time is the frame count of the Dead animation times the frame duration, 3 x 0.1 =
    // 0.3 s. It is set before the battle starts.
    monsters->MonstersData[0].AnimationCounts = {{ActionState::Dead, 3}};
    StartBattle();
    Ecs::Entity slime = Monster({2, 3, 0}, 10);
    Run<StateSystem>(0.1f);
    EXPECT_EQ(Count<CoinComponent>(), 0);

    Kill(slime);
    Run<StateSystem>(0.1f);
    EXPECT_EQ(State(slime), ActionState::Dead);
    ASSERT_TRUE(world.HasComponent<DeadComponent>(slime));
    // The full 0.3 s is still there, so the update that adds the timer doesn't also count it down.
    EXPECT_NEAR(world.GetComponent<DeadComponent>(slime).Timer, 0.3f, 1e-6);
    EXPECT_EQ(GamePlayController::CurrentQuantityKillMonsters(), 1);
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 0);
    EXPECT_FLOAT_EQ(GamePlayController::RewardExp(), GamePlayController::GetMonsterRewardExpDrop(1));
    int gold = 0, exp = 0;
    world.Query()
        .All<CoinComponent, Ecs::LocalTransform>()
        .Build()
        .ForEach<const CoinComponent, const Ecs::LocalTransform>(
            [&](const CoinComponent& coin, const Ecs::LocalTransform& t) {
                (coin.Type == CoinType::Gold ? gold : exp) += coin.Amount;
                EXPECT_LE(std::hypot(t.Position.x - 2, t.Position.y - 3), 0.2f + 1e-6f);
                EXPECT_EQ(t.Position.z, 0.0f);
            });
    EXPECT_EQ(gold, GamePlayController::GetMonsterGoldDrop(1));
    EXPECT_EQ(exp, GamePlayController::GetMonsterExpDrop(1));
    EXPECT_GT(gold, 0);

    // Paid once: the corpse is out of the death query from now on, and stays for its 0.3 s.
    for (int i = 0; i < 4; ++i) Run<StateSystem>(0.1f);
    EXPECT_TRUE(world.Exists(slime));
    EXPECT_EQ(Count<CoinComponent>(), 2);
    EXPECT_EQ(GamePlayController::CurrentQuantityKillMonsters(), 1);
    Run<StateSystem>(0.1f);
    EXPECT_FALSE(world.Exists(slime));
}

TEST_F(StateSystemTest, PetsPayNothingAndThreeKillsInOneUpdateDriveTheKillSkillOnce) {
    StartBattle();
    // A hero with the kill drive: 2 % of its base damage 50 per kill.
    StatusComponent heroStatus;
    // Base, current and maximum start equal, so any change seen later in the current damage comes
    // from the kill drive.
    heroStatus.BaseStatus.Damage = heroStatus.CurrentStatus.Damage = heroStatus.MaxStatus.Damage = 50;
    const Ecs::Entity hero =
        world.CreateEntityWith(heroStatus, Vantor::Skill::SkillKillDriveComponent{0.02f});
    // Death handling finds the hero through this shared controller, so the drive can't work until
    // the entity is set there.
    GamePlayController::PlayerDataController()->PlayerEntity = hero;
    auto heroDamage = [&] { return world.GetComponent<StatusComponent>(hero).CurrentStatus.Damage; };
    Ecs::Entity pet = Creature({0, 0, 0}, 10);
    world.AddComponent(pet, PetTagComponent{});
    Ecs::Entity a = Monster({1, 0, 0}, 10), b = Monster({2, 0, 0}, 10), c = Monster({3, 0, 0}, 10);
    Kill(pet);
    Run<StateSystem>(0.1f);
    // A pet dies and gets its corpse timer like any creature, but without a monster tag it gives
    // no coins, no reward and no kill.
    EXPECT_TRUE(world.HasComponent<DeadComponent>(pet));
    EXPECT_EQ(Count<CoinComponent>(), 0);
    EXPECT_EQ(GamePlayController::RewardExp(), 0.0f);
    EXPECT_FLOAT_EQ(heroDamage(), 50);

    for (Ecs::Entity e : {a, b, c}) Kill(e);
    Run<StateSystem>(0.1f);
    // Each kill adds 0.02 x 50 = 1, so three give 53. Taking 2 % of the already raised damage
    // would end slightly higher.
    EXPECT_FLOAT_EQ(heroDamage(), 53);
    Run<StateSystem>(0.1f);  // the corpses are paid once
    EXPECT_FLOAT_EQ(heroDamage(), 53);
    // One gold and one experience coin for each of the three monsters.
    EXPECT_EQ(Count<CoinComponent>(), 6);
    EXPECT_EQ(GamePlayController::CurrentQuantityKillMonsters(), 3);
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 0);
}

TEST_F(StateSystemTest, TheLastBossOfTheLastStageWinsOnTheLiveCountBeforeItsBossKillIsCounted) {
    // A single stage of 100 s is also the last one, so losing the last live enemy can end the
    // match at once.
    StartBattle({100});
    Ecs::Entity boss = Monster({0, 0, 0}, 10, true);
    Kill(boss);
    Run<StateSystem>(0.1f);
    ASSERT_TRUE(EndPanel().IsOpen());
    EXPECT_TRUE(EndPanel().IsWin());
    // The monster and boss counts both change in this update, yet the panel may open just once.
    EXPECT_EQ(EndPanel().OpenCount(), 1);
    EXPECT_EQ(GamePlayController::CurrentQuantityKillMonsters(), 1);
    EXPECT_EQ(GamePlayController::CurrentQuantityBosses(), 0);
    // The win came earlier in the same update, and the boss kill is still counted after it.
    EXPECT_EQ(GamePlayController::CurrentQuantityKillBosses(), 1);
}

TEST_F(StateSystemTest, AnExpiredTimerDestroysTheEntityAndItsDirectChildrenOnly) {
    StartBattle();
    Ecs::Entity strike = world.CreateEntityWith(Ecs::LocalTransform{}, DeadComponent{0.0f});
    Ecs::Entity child = world.CreateEntityWith(Ecs::LocalTransform{}, Ecs::Parent{strike});
    // A child timed out itself in the same update: destroyed twice in one playback, which is harmless.
    Ecs::Entity timed =
        world.CreateEntityWith(Ecs::LocalTransform{}, Ecs::Parent{strike}, DeadComponent{0.0f});
    // Destroying stops one level down, so this entity outlives its parent. Deeper trees need their
    // own timers or clean-up.
    Ecs::Entity grandchild = world.CreateEntityWith(Ecs::LocalTransform{}, Ecs::Parent{child});
    Ecs::Entity gone = world.CreateEntityWith(Ecs::LocalTransform{}, Ecs::Parent{strike});
    // The order here matters. The lists are built while gone still exists, so its entry is stale
    // when the timer runs out and the system has to skip it.
    world.Transforms().Run();   // the children lists
    world.DestroyEntity(gone);  // a child destroyed before the timer ran out is skipped
    // It has no transform, so a DeadComponent alone is enough for the timer. The runs go 0.15 to
    // 0.05, then below zero after the test, and the third run destroys it.
    Ecs::Entity later = world.CreateEntityWith(DeadComponent{0.15f});

    Run<StateSystem>(0.1f);
    EXPECT_FALSE(world.Exists(strike));
    EXPECT_FALSE(world.Exists(child));
    EXPECT_FALSE(world.Exists(timed));
    EXPECT_TRUE(world.Exists(grandchild));
    ASSERT_TRUE(world.Exists(later));
    EXPECT_NEAR(world.GetComponent<DeadComponent>(later).Timer, 0.05f, 1e-6);
    Run<StateSystem>(0.1f);  // 0.05 is not yet run out when tested
    EXPECT_TRUE(world.Exists(later));
    Run<StateSystem>(0.1f);
    EXPECT_FALSE(world.Exists(later));
}
