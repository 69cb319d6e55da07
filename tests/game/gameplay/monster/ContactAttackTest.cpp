// The contact attack of AttackSystem: cadence, targets and how hits of one update land.
#include <gtest/gtest.h>

#include "game/gameplay/base/TextDameSpawnComponent.h"
#include "game/gameplay/monster/AttackComponent.h"
#include "game/gameplay/monster/AttackSystem.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;
using Vantor::Monster::AttackComponent;
using Vantor::Monster::AttackSystem;

namespace {

// Puts a hero with 100 health at the origin and lets each test add attackers aimed at it.
class ContactAttackTest : public BattleSystemFixture {
protected:
    Ecs::Entity hero;

    void SetUp() override {
        StartBattle();
        hero = Creature({0, 0, 0}, 100);
    }
    // An attacker of `damage` at `attackSpeed` aimed at `target` (standing at (1, 2, 0)).
    Ecs::Entity Attacker(Ecs::Entity target, float damage = 10, float attackSpeed = 2) {
        Ecs::Entity e = Creature({1, 2, 0}, 50);
        // The reference is last used before AddComponent changes the entity's set of components.
        auto& s = world.GetComponent<StatusComponent>(e);
        s.CurrentStatus.Damage = damage;
        s.CurrentStatus.AttackSpeed = attackSpeed;
        s.CurrentStatus.LifeSteal = 1;  // contact hits never heal
        world.AddComponent(e, AttackComponent{});
        // The target position differs from the hero's real place at the origin, so a test can tell
        // which of the two a damage number uses.
        world.SetComponent(e, TargetComponent{{1, 2, 0}, target});
        SetState(e, ActionState::Attack);
        return e;
    }
    void SetState(Ecs::Entity e, ActionState state) { world.SetComponent(e, ActionStateComponent{state}); }
    float Hp(Ecs::Entity e) { return world.GetComponent<StatusComponent>(e).CurrentStatus.Hp; }
    // Starts at 0, which means ready to strike. A strike sets it to 1 / attack speed, so 0.5 s at
    // the default speed of 2.
    float Cooldown(Ecs::Entity e) { return world.GetComponent<AttackComponent>(e).TimeUntilNextAttack; }
};

}  // namespace

TEST_F(ContactAttackTest, StrikesOnTheFirstAttackUpdateThenEveryCooldownWhichRunsOnlyInAttack) {
    Ecs::Entity monster = Attacker(hero);
    // Update by update at 0.2 s: strike, 0.5 -> 0.3, -> 0.1, -> -0.1, strike.
    const float expected[] = {90, 90, 90, 90, 80};
    // An update either counts down or strikes, not both: the fourth one takes the timer to -0.1
    // and the hit follows in the fifth.
    for (float hp : expected) {
        Run<AttackSystem>(0.2f);
        EXPECT_FLOAT_EQ(Hp(hero), hp);
    }
    EXPECT_FLOAT_EQ(Cooldown(monster), 0.5f);  // no carry-over of the overshoot
    EXPECT_FLOAT_EQ(Hp(monster), 50);          // no life steal

    Run<AttackSystem>(0.2f);  // 0.3 left
    SetState(monster, ActionState::Walk);
    // One second passes here, far more than the 0.3 s left, so a timer running outside Attack
    // would be noticed.
    for (int i = 0; i < 5; ++i) Run<AttackSystem>(0.2f);
    EXPECT_FLOAT_EQ(Cooldown(monster), 0.3f);  // kept while out of Attack
    SetState(monster, ActionState::Attack);
    Run<AttackSystem>(0.2f);
    Run<AttackSystem>(0.2f);
    EXPECT_FLOAT_EQ(Hp(hero), 80);
    Run<AttackSystem>(0.2f);
    EXPECT_FLOAT_EQ(Hp(hero), 70);
}

TEST_F(ContactAttackTest, NoTargetOrATargetWithoutStatusCostsNoCooldown) {
    // Has a transform but no status, so there is no health to hit.
    Ecs::Entity rock = world.CreateEntityWith(Ecs::LocalTransform{});
    Ecs::Entity idle = Attacker(Ecs::Entity{});
    Ecs::Entity blind = Attacker(rock);
    Run<AttackSystem>(0.2f);
    EXPECT_EQ(Cooldown(idle), 0.0f);
    EXPECT_EQ(Cooldown(blind), 0.0f);
    // The timer was not spent on the missing target, so the very next update strikes.
    world.SetComponent(idle, TargetComponent{{1, 2, 0}, hero});
    Run<AttackSystem>(0.2f);
    EXPECT_FLOAT_EQ(Hp(hero), 90);
}

TEST_F(ContactAttackTest, HitsOfOneUpdateReplaceTheWholeStatusSoOnlyTheLastStands) {
    Attacker(hero, 10);
    Attacker(hero, 25);
    // Both attackers start from the hero's 100 health. One result is 90 and the other 75, and the
    // later write replaces the earlier one instead of adding to it.
    Run<AttackSystem>(0.1f);
    EXPECT_FLOAT_EQ(Hp(hero), 75);  // not 65
    // Each hit shows its number at the attacker's target position.
    EXPECT_EQ(Count<TextDameSpawnComponent>(), 2);
    world.Query().All<TextDameSpawnComponent>().Build().ForEach<const TextDameSpawnComponent>(
        [](const TextDameSpawnComponent& n) {
            EXPECT_EQ(n.Position, Ecs::float3(1, 2, 0));
            EXPECT_EQ(n.Timer, 1.0f);
            EXPECT_GT(n.DameInfo.Dame, 0.0f);
        });
}

TEST_F(ContactAttackTest, ABlockedHitStillWritesResetsTheCooldownAndShowsTheBlock) {
    auto& s = world.GetComponent<StatusComponent>(hero);
    // Set before the attacker is created, so the reference is not used after a new entity joins
    // the world.
    s.CurrentStatus.Blocking = 2;  // every draw blocks
    Ecs::Entity monster = Attacker(hero);
    Run<AttackSystem>(0.1f);
    EXPECT_FLOAT_EQ(Hp(hero), 100);
    // A block costs the attacker the same full cooldown as a hit that lands.
    EXPECT_FLOAT_EQ(Cooldown(monster), 0.5f);
    ASSERT_EQ(Count<TextDameSpawnComponent>(), 1);
    world.Query().All<TextDameSpawnComponent>().Build().ForEach<const TextDameSpawnComponent>(
        [](const TextDameSpawnComponent& n) { EXPECT_TRUE(n.DameInfo.IsBlock); });
}
