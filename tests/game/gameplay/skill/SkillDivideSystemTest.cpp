/*
 * Checks that a dead creature carrying the divide skill turns into scaled-down copies once, and
 * that the monster counter and the win check stay in step with it. Two tests run the divide system
 * alone and put the death mark on by hand. The last one sets health to zero and updates the whole
 * battle group, so death, splitting and the win check meet in one frame. The battle has to be
 * started before a divider is created.
 */
#include "game/gameplay/skill/SkillDivideSystem.h"

#include <gtest/gtest.h>

#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/skill/SkillDivideComponent.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

namespace {

using namespace Vantor;
using GamePlay::GamePlayController;
using GamePlay::StatusComponent;
using Skill::SkillDivideComponent;
using Skill::SkillDivideSystem;

class SkillDivideSystemTest : public MatchTest::BattleSystemFixture {
protected:
    // A counted slime (kind 0) of level 3 at (2, 3) that divides into `quantity` copies at `percent`.
    Ecs::Entity Divider(int quantity, float percent) {
        const Ecs::Entity e = Creature({2, 3, 0}, 10);
        world.GetComponent<GamePlay::LevelComponent>(e).Level = 3;
        world.AddComponent(e, GamePlay::MonsterTagComponent{});
        world.AddComponent(e, SkillDivideComponent{quantity, percent});
        // The entity is assembled by hand, so it is added to the monster counter here; the totals
        // below start from this 1.
        GamePlayController::AdjustQuantityMonsters(1);
        return e;
    }
    // The owner keeps its monster tag after it has split, so it has to be filtered out to leave
    // the copies.
    std::vector<Ecs::Entity> Copies(Ecs::Entity owner) {
        std::vector<Ecs::Entity> out;
        world.Query().All<GamePlay::MonsterTagComponent>().Build().ForEach<>([&](Ecs::Entity e) {
            if (e != owner) out.push_back(e);
        });
        return out;
    }
    // One update of the whole battle group.
    void Frame() {
        worldTime += 0.1;
        world.SetTime(0.1f, worldTime);
        // A failed ASSERT leaves just this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(GamePlay::GamePlaySystemGroup::Of(world).Update());
    }
    // Sets health only; the death itself is worked out by the battle group in the next Frame.
    void Kill(Ecs::Entity e) { world.GetComponent<StatusComponent>(e).CurrentStatus.Hp = 0; }
};

TEST_F(SkillDivideSystemTest, ADeadDividerSplitsOnceIntoWeakerSmallerCopiesThatNeverSplit) {
    StartBattle();
    // Nonzero, so that half damage differs from full damage in the comparison below.
    monsters->MonstersData[0].Status.Damage = 8;
    const Ecs::Entity owner = Divider(2, 0.5f);
    Run<SkillDivideSystem>(0.1f);  // alive: nothing
    EXPECT_TRUE(Copies(owner).empty());

    world.AddComponent(owner, GamePlay::DeadComponent{1});
    Run<SkillDivideSystem>(0.1f);
    const std::vector<Ecs::Entity> copies = Copies(owner);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_FALSE(world.HasComponent<SkillDivideComponent>(owner));
    // 1 + 2 = 3: the divide system adds its copies but does not take off the owner, whose death
    // was set by hand.
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 3);

    // The reference: the kind at the owner's level, full size and stats.
    Core::ECS::EntityManagerEntityWriter writer(world);
    // Spawning the reference through the spawner keeps level scaling out of the expected numbers.
    // This direct call leaves the counter alone, as the last check still expects 3.
    const Ecs::Entity full = Monster::MonsterSpawnerSystem::BaseSpawnMonster(
        writer, 0, {0, 0, 0}, 3, GamePlay::TypePrefab::MonsterAura, false, 1, 1);
    const StatusComponent& reference = world.GetComponent<StatusComponent>(full);
    for (Ecs::Entity copy : copies) {
        if (copy == full) continue;
        const auto& t = world.GetComponent<Ecs::LocalTransform>(copy);
        // Copies land up to one unit right of and above the owner at (2, 3).
        EXPECT_GE(t.Position.x, 2);
        EXPECT_LE(t.Position.x, 3);
        EXPECT_GE(t.Position.y, 3);
        EXPECT_LE(t.Position.y, 4);
        EXPECT_FLOAT_EQ(t.Scale, 0.5f * world.GetComponent<Ecs::LocalTransform>(full).Scale);
        const StatusComponent& s = world.GetComponent<StatusComponent>(copy);
        EXPECT_FLOAT_EQ(s.CurrentStatus.Hp, 0.5f * reference.CurrentStatus.Hp);
        EXPECT_FLOAT_EQ(s.MaxStatus.Damage, 0.5f * reference.MaxStatus.Damage);
        EXPECT_EQ(world.GetComponent<GamePlay::LevelComponent>(copy).Level, 3);
        // Without the skill a copy's own death cannot start another split.
        EXPECT_FALSE(world.HasComponent<SkillDivideComponent>(copy));
        EXPECT_FALSE(world.HasComponent<GamePlay::BossTagComponent>(copy));
    }
    Run<SkillDivideSystem>(0.1f);  // the owner is not processed again
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 3);
}

TEST_F(SkillDivideSystemTest, ADividerOfNoCopiesStillLosesTheSkill) {
    StartBattle();
    const Ecs::Entity owner = Divider(0, 0.5f);
    world.AddComponent(owner, GamePlay::DeadComponent{1});
    Run<SkillDivideSystem>(0.1f);
    // Zero copies is a valid quantity: nothing is spawned, yet the skill is removed as after a
    // normal split.
    EXPECT_TRUE(Copies(owner).empty());
    EXPECT_FALSE(world.HasComponent<SkillDivideComponent>(owner));
}

TEST_F(SkillDivideSystemTest, KillingTheLastDividerOnTheLastStageWinsOnlyWhenItsCopiesAreDeadToo) {
    StartBattle({100});  // one stage: the last one has begun
    const Ecs::Entity owner = Divider(2, 0.5f);
    Kill(owner);
    Frame();  // dies (-1) and splits (+2) in the same frame
    // The count goes 1 - 1 + 2 = 2. A win check placed between the death and the split would see 0
    // and open the panel too early.
    EXPECT_FALSE(EndPanel().IsOpen());
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 2);
    const std::vector<Ecs::Entity> copies = Copies(owner);
    ASSERT_EQ(copies.size(), 2u);
    Kill(copies[0]);
    Frame();
    // One copy is still alive, so the count is 1 and the battle goes on.
    EXPECT_FALSE(EndPanel().IsOpen());
    Kill(copies[1]);
    Frame();
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 0);
    EXPECT_TRUE(EndPanel().IsOpen());
    EXPECT_TRUE(EndPanel().IsWin());
}

}  // namespace
