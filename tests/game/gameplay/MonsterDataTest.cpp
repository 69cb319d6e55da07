/*
 * Pins the numbers that monster and hero tables derive from a level: drops, rewards, grown stats,
 * animation frames and the experience needed per level. The tables are filled in by hand, so no
 * world or scene is involved. Stats scale from the base values at each call, and frame lookups go
 * from a state and frame number to one index in a shared list of rectangles.
 */
#include "game/gameplay/monster/MonsterDataSO.h"

#include <gtest/gtest.h>

#include "game/gameplay/player/PlayerData.h"

using Vantor::GamePlay::ActionState;
using Vantor::Monster::MonsterData;
using Vantor::Monster::MonsterDataSO;
using Vantor::Monster::UVRect;

TEST(MonsterDataSO, DropsByLevelWithTheDefaultCoefficients) {
    MonsterDataSO table;
    struct Case {
        int Level;
        int Exp;
        int Gold;
        float RewardExp;
    };
    // The reward column fits 0.5 times the level to the power 0.6: level 9 gives 0.5 x 3.737 =
    // 1.869, and level 0 gives 0. Experience and gold are whole numbers and already start above
    // zero at level 0.
    for (const Case c :
         {Case{0, 4, 5, 0.0f}, Case{1, 5, 6, 0.5f}, Case{9, 6, 10, 1.869f}, Case{49, 9, 16, 5.165f}}) {
        EXPECT_EQ(table.GetMonsterExpDrop(c.Level), c.Exp) << c.Level;
        EXPECT_EQ(table.GetMonsterGoldDrop(c.Level), c.Gold) << c.Level;
        EXPECT_NEAR(table.GetMonsterRewardExpDrop(c.Level), c.RewardExp, 0.001f) << c.Level;
    }
}

TEST(MonsterDataSO, LookupsByIdAndTheGolemEntry) {
    MonsterDataSO table;
    EXPECT_EQ(table.GetIndexGolemData(), -1);
    table.MonstersData.resize(3);
    table.MonstersData[0].Id = "slime";
    table.MonstersData[2].Id = "golem";
    table.GolemData = "golem";
    EXPECT_EQ(table.GetIndexGolemData(), 2);
    EXPECT_EQ(table.IndexOf("slime"), 0);
    EXPECT_EQ(table.IndexOf(""), -1);
    // The golem is looked up by its current id, so renaming it to one the table lacks turns index
    // 2 back into -1.
    table.GolemData = "titan";
    EXPECT_EQ(table.GetIndexGolemData(), -1);
    EXPECT_THROW(table.GetMonsterData(3), std::out_of_range);
    EXPECT_THROW(table.GetMonsterData(-1), std::out_of_range);
}

TEST(MonsterData, StatsGrowByTheirFractionPerLevel) {
    MonsterData m;
    m.Status.Hp = 100;
    m.Status.Damage = 10;
    m.Status.Size = 1;
    m.StatusPercentIncreaseEachLevel.Hp = 0.1f;
    m.StatusPercentIncreaseEachLevel.Size = 0.5f;
    EXPECT_EQ(m.GetStatusInfo(0), m.Status);
    // Growth is linear on the base, not compounded: 100 x (1 + 0.1 x 5) = 150, where compounding
    // would give about 161. Size goes 1 x (1 + 0.5 x 5) = 3.5.
    auto five = m.GetStatusInfo(5);
    EXPECT_FLOAT_EQ(five.Hp, 150);
    EXPECT_FLOAT_EQ(five.Damage, 10);  // no growth fraction: unchanged
    EXPECT_FLOAT_EQ(five.Size, 3.5f);
    EXPECT_FLOAT_EQ(m.GetStatusInfo(-2).Hp, 80);  // a negative level shrinks

    auto component = m.GetStatusComponent(5);
    EXPECT_EQ(component.BaseStatus, m.Status);
    EXPECT_EQ(component.CurrentStatus, five);
    EXPECT_EQ(component.MaxStatus, five);
    EXPECT_FALSE(component.IsRoot);
}

TEST(MonsterData, FramesAndDurationsByState) {
    MonsterData m;
    m.AnimationFrameDuration = 0.1f;
    m.AnimationIndexes = {{ActionState::Idle, 0}, {ActionState::Attack, 8}};
    m.AnimationCounts = {{ActionState::Idle, 8}, {ActionState::Attack, 4}};
    // Each rectangle carries its own list index as OffsetX, so the offset shows which one was
    // picked: Attack starts at 8, and its frame 2 is entry 10.
    for (int i = 0; i < 12; ++i) m.AnimationUVRects.push_back(UVRect{float(i), 0, 1, 1});
    EXPECT_EQ(m.GetIndex(ActionState::Attack, 2), 10);
    EXPECT_EQ(m.GetUVRect(ActionState::Attack, 2).OffsetX, 10.0f);
    EXPECT_FLOAT_EQ(m.GetDurationAnimation(ActionState::Attack), 0.4f);
    EXPECT_THROW(m.GetIndex(ActionState::Dead, 0), std::out_of_range);  // a state without frames
    // Frame 4 of Attack would be entry 8 + 4 = 12, one past the twelve rectangles.
    EXPECT_THROW(m.GetUVRect(ActionState::Attack, 4), std::out_of_range);
}

TEST(PlayerData, TheExperienceCurve) {
    Vantor::Player::PlayerData hero;
    struct Case {
        int Level, Exp;
    };
    // The cost is a whole number that starts at 40, and its steps widen: 1 from level 0 to 1, but
    // 15 from level 5 to 10.
    for (const Case c : {Case{0, 40}, Case{1, 41}, Case{2, 43}, Case{3, 45}, Case{5, 50}, Case{10, 65}})
        EXPECT_EQ(hero.GetExpUpgradeLevel(c.Level), c.Exp) << c.Level;
}
