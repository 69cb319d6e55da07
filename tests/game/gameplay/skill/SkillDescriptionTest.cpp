// Card texts of every skill and the number forms they use.
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/skill/DescriptionFormat.h"
#include "game/gameplay/skill/ISkillInfo.h"
#include "game/gameplay/skill/SkillData.h"

using namespace Vantor::Skill;
using Inventory::Enums::PropertyId;

TEST(DescriptionFormat, GeneralFormHasSevenSignificantDigitsAndNoExponent) {
    struct Case {
        float Value;
        const char* Text;
    } cases[] = {
        {0.3f * 100.0f, "30"},  // 30.000002 in single precision
        {0.07f * 100.0f, "7"},  // 7.0000005
        {0.15f * 100.0f, "15"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {-0.25f, "-0.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.8f, "1234568"},
        {123456789.0f, "123456800"},
        {0.0000001f, "0.0000001"},
        {0.000012345678f, "0.00001234568"},
        {2.0f / 3.0f, "0.6666667"},
    };
    // The raw value is added to the failure message because the expected text alone does not show
    // the float that produced it.
    for (const auto& c : cases) EXPECT_EQ(DescriptionFormat::General(c.Value), c.Text) << c.Value;
}

// Common printf output sends an exact half to the even digit, turning 2.5 into 2, while card texts
// need 3. The decimals are padded, so 3 with one decimal is 3.0, and a carry may add a digit, as
// 9.96 becomes 10.0. A negative value that rounds to zero is written without its sign.
TEST(DescriptionFormat, FixedFormsRoundHalvesAwayFromZero) {
    struct Case {
        float Value;
        int Decimals;
        const char* Text;
    } cases[] = {
        {2.5f, 0, "3"},      {3.5f, 0, "4"},     {-2.5f, 0, "-3"},  {0.5f, 0, "1"},
        {0.49f, 0, "0"},     {-0.4f, 0, "0"},    {20.0f, 0, "20"},  {0.02f * 100.0f, 0, "2"},
        {99.5f, 0, "100"},   {0.25f, 1, "0.3"},  {0.35f, 1, "0.4"},  // printf gives 0.3: 0.35f is 0.34999999
        {3.0f, 1, "3.0"},    {9.96f, 1, "10.0"}, {0.04f, 1, "0.0"}, {0.05f, 1, "0.1"},
        {12.25f, 1, "12.3"}, {0.0f, 1, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescriptionFormat::Fixed(c.Value, c.Decimals), c.Text) << c.Value << " with " << c.Decimals;
}

// Pins the card text of each skill record. The number form depends on the skill: the kill drive
// shows 0.015 as 1.5%, while the poison zone rounds 0.025 to a whole 3%. Poison zone durations and
// the golem's respawn time have one decimal, so 8.75 becomes 8.8, but rates use the general form
// and 5 stays 5.
TEST(SkillDescriptions, EveryRecordWritesItsTextWithItsValues) {
    struct Case {
        // One type that can hold any of the records, so a single call to GetDescription covers
        // them all. Fields that a row does not set keep their defaults and do not appear in its
        // text.
        ISkillInfo Info;
        // The text must match in full, including spelling, double or missing spaces and a blank at
        // the end. Neighbouring literals are joined by the compiler into one string. Negative
        // speed and slow values appear without their sign, as the wording already says that speed
        // is lost. Fire orbs take the plural only above one, so 0 and 1 both read orb.
        const char* Text;
    } cases[] = {
        {SkillMultiDirectionArrowComponent{.QuantityArrow = 8, .PercentDame = 0.3f, .Rate = 2.5f},
         "Shoot 8 arrows per 2.5 seconds. Each arrow have 30% dame"},
        {SkillLightningBigComponent{.Radius = 2, .PercentDame = 1.5f, .Rate = 4},
         "Call a big lightning from sky. Deal 150% dame with 2 radius per 4 seconds."},
        {SkillLightningRandomComponent{.Quantity = 3, .Radius = 1.5f, .PercentDame = 0.7f, .Rate = 2.5f},
         "Call 3 lightnings from sky. Deal 70% dame with 1.5 radius per 2.5 seconds."},
        {SkillMultiShotHorizontalComponent{.QuantityArrow = 2, .PercentDame = 0.6f},
         "Add 2 arrow with 60% dame "},
        {SkillIncreaseDistanceLootDropComponent{.DistanceLootDrop = 1.5f},
         "Increase 1.5 distance collected loot drop."},
        {SkillIncreaseGoldBonusComponent{.GoldBonus = 0.3f}, "Increase 30% gold collected from monster."},
        {SkillSummonPetComponent{.SummonRate = 0.15f, .EnergyEachPet = 17.5f},
         "When kill monster you have 15% to drop gravestone. You can use skill to summon pet from those "
         "gravestone. Each summon need 17.5 energy"},
        {SkillPropertyInfo{PropertyId::HealthMax, 0.3f}, "Increase base HealthMax 30%"},
        {SkillPropertyInfo{PropertyId::MovementSpeed, 0.07f}, "Increase base MovementSpeed 7%"},
        {SkillDivideComponent{.QuantityDivide = 2, .PercentStatusEachClone = 0.35f},
         "When die monster will be separate into 2 with 35% status "},
        {SkillIronBastionComponent{.Duration = 3.5f,
                                   .PercentDef = 0.4f,
                                   .PercentRegenerationMaxHp = 0.03f,
                                   .PercentMoveSpeed = -0.25f},
         "Gain 40% DEF and 3% HP regen, but lose 25% move speed for 3.5 seconds."},
        {SkillPrisonComponent{.Rate = 6, .DurationRoot = 1.5f, .MaxDistance = 8, .DurationStay = 2},
         "Cast a prison every 6 seconds. If it reaches the player, it roots them for 1.5 seconds. Max range: "
         "8, "
         "stays 2 seconds if it misses."},
        {SkillKillDriveComponent{.PercentDameEachStack = 0.015f}, "Gain 1.5% dame each kill"},
        {SkillFireOrbComponent{.Quantity = 1, .PercentDame = 0.4f},
         "1 fire orb orbit the caster, dealing 40% damage."},
        {SkillFireOrbComponent{.Quantity = 0, .PercentDame = 0.4f},
         "0 fire orb orbit the caster, dealing 40% damage."},
        {SkillFireOrbComponent{.Quantity = 2, .PercentDame = 0.5f},
         "2 fire orbs orbit the caster, dealing 50% damage."},
        {SkillFrostOrbComponent{.Quantity = 3, .PercentDame = 0.9f, .Rate = 3.5f},
         "Fires 3 frost orbs that seek random enemies and deal 90% of your damage every 3.5s"},
        {SkillDanceOfBladeComponent{.Quantity = 4, .PercentDame = 0.45f},
         "Summons 4 flying blades that orbit you and strike nearby enemies for 45% of your damage"},
        {SkillSummonGolemComponent{.RespawnTime = 10, .PercentStatus = 0.5f},
         "Summons a golem with 50% of your stats. When it dies, it will be reborn after 10.0 seconds."},
        {SkillSummonGolemComponent{.RespawnTime = 8.75f, .PercentStatus = 0.7f, .HaveSomePlayerSkill = true},
         "Summons a golem with 70% of your stats. When it dies, it will be reborn after 8.8 seconds, "
         "inheriting one "
         "of your skills."},
        {SkillPoisonZoneComponent{.Quantity = 3,
                                  .DurationZone = 3,
                                  .PercentZoneDame = 0.2f,
                                  .PercentHpPoisonDame = 0.02f,
                                  .PercentSlow = 0.3f,
                                  .DurationEffect = 4,
                                  .Rate = 5},
         "Create 3 poison zones ever 5s.Each zone lasts 3.0s and deals 20% damage per second.Enemies hit are "
         "poisoned 2% HP per second for 4.0s and slowed by 30%."},
        {SkillPoisonZoneComponent{.Quantity = 1,
                                  .DurationZone = 2.25f,
                                  .PercentZoneDame = 0.025f,
                                  .PercentHpPoisonDame = 0.005f,
                                  .PercentSlow = -0.25f,
                                  .DurationEffect = 0.35f,
                                  .Rate = 6},
         "Create 1 poison zones ever 6s.Each zone lasts 2.3s and deals 3% damage per second.Enemies hit are "
         "poisoned 1% HP per second for 0.4s and slowed by 25%."},
        {SkillReactiveBlockComponent{.Duration = 1.5f},
         "When first hit by a attack. Gain a shield blocking in 1.5s"},
        {SkillManaConversionComponent{.PercentMana = 0.15f, .RateConversion = 1.25f},
         "Convert 15% Mp to Hp with rate 1.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetDescription(c.Info), c.Text);
}

TEST(SkillData, LevelsDescriptionsAndRecordsByLevel) {
    SkillData data;
    // The highest level is the number of records minus one, so an empty skill gives -1 and has no
    // valid level, not even 0.
    EXPECT_EQ(data.GetMaxLevel(), -1);
    EXPECT_EQ(data.GetDescription(0), "[Invalid skill level]");
    // Levels count from zero: level 0 holds 0.01, level 1 holds 0.02 and level 2 holds 0.03.
    for (int i = 1; i <= 3; ++i) data.SkillInfos.push_back(SkillKillDriveComponent{0.01f * float(i)});
    EXPECT_EQ(data.GetMaxLevel(), 2);
    EXPECT_EQ(data.GetDescription(2), "Gain 3% dame each kill");
    // Three records make 3 the first level past the end. A bad level gives a placeholder text
    // here, so a card can still be drawn.
    EXPECT_EQ(data.GetDescription(3), "[Invalid skill level]");
    EXPECT_EQ(data.GetDescription(-1), "[Invalid skill level]");

    EXPECT_FLOAT_EQ(data.GetSkillInfo<SkillKillDriveComponent>(1).PercentDameEachStack, 0.02f);
    // Asking for the record itself is stricter than asking for its text: a level outside the range
    // throws, and so does a negative one instead of wrapping to a huge index.
    EXPECT_THROW(data.GetSkillInfo<SkillKillDriveComponent>(3), std::out_of_range);
    EXPECT_THROW(data.GetSkillInfo<SkillKillDriveComponent>(-1), std::out_of_range);
    // Level 0 exists but holds another record type, so the failure is a bad cast and not a range
    // error. The caller must name the type that was stored. EXPECT_THROW also accepts exceptions
    // derived from the named one.
    EXPECT_THROW(data.GetSkillInfo<SkillPropertyInfo>(0), std::bad_cast);
}
