/*
 * Tests the damage formula and the box overlap as plain functions, without a world. The random
 * draw is passed in, so each block or critical outcome is exact and repeatable. That one draw is
 * compared with both chances, block first, which is why the cases choose their draws around those
 * two limits.
 */
#include "game/gameplay/monster/AttackSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using Vantor::GamePlay::StatusInfo;
using Vantor::Monster::AttackSystem;
using Vantor::Monster::DameInfo;

namespace {

// Damage 10 with a bonus of 0.2 gives 12 before armour, the figure that recurs in the expected
// values.
StatusInfo Attacker() {
    StatusInfo a;
    a.Damage = 10;
    a.DamageBonus = 0.2f;
    a.ArmorPenetration = 0.2f;
    a.CriticalChance = 0.3f;
    a.CriticalDamage = 0.5f;
    a.LifeSteal = 0.1f;
    return a;
}

StatusInfo Target(float defense, float blocking) {
    StatusInfo t;
    t.Defense = defense;
    t.Blocking = blocking;
    return t;
}

}  // namespace

TEST(AttackSystemTest, TheFormulaCoversBlockCritArmourNegativeDefenceAndLifeSteal) {
    struct Case {
        const char* Name;
        StatusInfo Attack;
        StatusInfo Defender;
        float Percent;
        float Random;
        DameInfo Expected;
    };
    StatusInfo noPen = Attacker();
    // Full penetration removes all 50 defence, so the hit lands at the unreduced 12.
    noPen.ArmorPenetration = 1.0f;
    StatusInfo greedy = Attacker();
    greedy.LifeSteal = 2.0f;
    // 50 * 0.8 leaves 40 defence, and 100 / (100 + 40) lets about 0.714 of the damage through.
    const float m = 100.0f / 140.0f;  // defence 50 less 20 % penetration
    // With blocking 0.1 and critical chance 0.3, a draw of 0.05 blocks, 0.2 is critical and 0.5 is
    // neither. Blocking therefore eats into the critical range, and at 0.5 it covers it entirely.
    // A draw equal to the blocking value does not block.
    const Case cases[] = {
        {"blocked", Attacker(), Target(50, 0.1f), 1, 0.05f, {0, 0, false, true}},
        {"critical",
         Attacker(),
         Target(50, 0.1f),
         1,
         0.2f,
         {10 * 1.2f * m * 2.0f, 10 * 1.2f * m * 2.0f * 0.1f, true, false}},
        {"normal",
         Attacker(),
         Target(50, 0.1f),
         1,
         0.5f,
         {10 * 1.2f * m, 10 * 1.2f * m * 0.1f, false, false}},
        {"block above crit chance: never critical",
         Attacker(),
         Target(50, 0.5f),
         1,
         0.5f,
         {12 * m, 12 * m * 0.1f, false, false}},
        {"no defence", Attacker(), Target(0, 0), 1, 0.9f, {12, 1.2f, false, false}},
        {"full penetration", noPen, Target(50, 0), 1, 0.9f, {12, 1.2f, false, false}},
        {"negative defence does not raise damage",
         Attacker(),
         Target(-20, 0),
         1,
         0.9f,
         {12, 1.2f, false, false}},
        {"defence NaN counts as none", Attacker(), Target(NAN, 0), 1, 0.9f, {12, 1.2f, false, false}},
        {"half share", Attacker(), Target(0, 0), 0.5f, 0.9f, {6, 0.6f, false, false}},
        {"zero share is still critical", Attacker(), Target(0, 0), 0, 0.1f, {0, 0, true, false}},
        {"life steal above 1 heals more than the damage",
         greedy,
         Target(0, 0),
         1,
         0.9f,
         {12, 24, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DameInfo info = AttackSystem::GetFinalDame(c.Attack, c.Defender, c.Percent, c.Random);
        EXPECT_NEAR(info.Dame, c.Expected.Dame, 1e-4);
        EXPECT_NEAR(info.Heal, c.Expected.Heal, 1e-4);
        EXPECT_EQ(info.IsCritical, c.Expected.IsCritical);
        EXPECT_EQ(info.IsBlock, c.Expected.IsBlock);
    }
    // The worked example: about 17.143 with a heal of about 1.714 on a critical hit.
    EXPECT_NEAR(AttackSystem::GetFinalDame(Attacker(), Target(50, 0.1f), 1, 0.2f).Dame, 17.143f, 1e-3);
}

TEST(AttackSystemTest, BoxesOverlapOnlyWhenEveryAxisIsStrictlyCloserThanTheSizes) {
    // The sizes act as half extents: two boxes of 1 overlap while their centres are less than 2
    // apart on each axis.
    const Ecs::float3 size(1.0f);
    EXPECT_TRUE(AttackSystem::IsAABBOverlap({0, 0, 0}, size, {1.9f, 0, 0}, size));
    EXPECT_FALSE(AttackSystem::IsAABBOverlap({0, 0, 0}, size, {2.0f, 0, 0}, size));  // touching
    EXPECT_FALSE(AttackSystem::IsAABBOverlap({0, 0, 0}, size, {0, 0, -2.0f}, size));
    // Comparisons with NaN are false, so the check has to ask whether the boxes are close enough;
    // asking whether they are too far apart would report an overlap.
    EXPECT_FALSE(AttackSystem::IsAABBOverlap({0, 0, 0}, size, {NAN, 0, 0}, size));
}
