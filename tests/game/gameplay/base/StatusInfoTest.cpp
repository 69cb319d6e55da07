/*
 * Checks the stat record against one table that pairs property ids with its float members. The
 * table fills records with distinct values and drives the indexer and arithmetic tests. Further
 * tests cover how flat and percent properties combine, in one ordered list or in several merged
 * ones, and which properties are skipped with a warning. The remainder covers shipped equipment,
 * the JSON form, and the component that holds three such records and scales or sets them together.
 */
#include "game/gameplay/base/StatusInfo.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/StatusExtensions.h"
#include "game/inventory/ItemCollection.h"

using Inventory::Data::Property;
using Inventory::Enums::PropertyId;
using Vantor::GamePlay::StatOutOfRange;
using Vantor::GamePlay::StatusComponent;
using Vantor::GamePlay::StatusExtensions;
using Vantor::GamePlay::StatusInfo;
using List = std::vector<Property>;

namespace {

struct Mapping {
    PropertyId Id;
    // A pointer to member reaches the field without going through the indexer, so the indexer can
    // be tested against it.
    float StatusInfo::*Field;
    // True where a percent property adds its hundredth instead of scaling the base: 0.05 with
    // "10%" becomes 0.15, not 0.055.
    bool Fraction;
};

// An id absent from this table is expected to be rejected by the indexer, so a new stat needs a
// row here. Row order also decides the values that Numbered hands out.
const Mapping MAPPINGS[] = {
    {PropertyId::Damage, &StatusInfo::Damage, false},
    {PropertyId::AttackSpeed, &StatusInfo::AttackSpeed, false},
    {PropertyId::Range, &StatusInfo::Range, false},
    {PropertyId::DamageBonus, &StatusInfo::DamageBonus, true},
    {PropertyId::CriticalChance, &StatusInfo::CriticalChance, true},
    {PropertyId::CriticalDamage, &StatusInfo::CriticalDamage, true},
    {PropertyId::MovementSpeed, &StatusInfo::MoveSpeed, false},
    {PropertyId::HealthMax, &StatusInfo::Hp, false},
    {PropertyId::ManaMax, &StatusInfo::Mp, false},
    {PropertyId::Defense, &StatusInfo::Defense, false},
    {PropertyId::HealthRecovery, &StatusInfo::RegenerationHp, false},
    {PropertyId::ManaRecovery, &StatusInfo::RegenerationMp, false},
    {PropertyId::Blocking, &StatusInfo::Blocking, true},
    {PropertyId::Resistance, &StatusInfo::Resistance, true},
    {PropertyId::LifeSteal, &StatusInfo::LifeSteal, true},
    {PropertyId::ArmorPenetration, &StatusInfo::ArmorPenetration, true},
    {PropertyId::SkillCooldownReduction, &StatusInfo::SkillCooldownReduction, true},
    {PropertyId::Size, &StatusInfo::Size, false},
};

// Every field a different value: field i holds start + i.
StatusInfo Numbered(float start) {
    StatusInfo info;
    float value = start;
    // Distinct values expose a read or write that hits the wrong field. With start 1, Damage holds
    // 1 and Size, the last row, holds 18.
    for (const Mapping& m : MAPPINGS) info.*m.Field = value++;
    return info;
}

}  // namespace

TEST(StatusInfo, IndexerReachesExactlyTheEighteenStats) {
    int mapped = 0;
    // Walks the whole enum and not just the table, so ids without a stat are checked for rejection
    // too.
    for (int i = 0; i < static_cast<int>(Inventory::Enums::Count<PropertyId>()); ++i) {
        auto id = static_cast<PropertyId>(i);
        SCOPED_TRACE(Inventory::Enums::Name(id));
        const Mapping* mapping = nullptr;
        for (const Mapping& m : MAPPINGS) {
            if (m.Id == id) mapping = &m;
        }
        EXPECT_EQ(StatusInfo::HasStat(id), mapping != nullptr);
        EXPECT_EQ(StatusExtensions::IsAlwaysPercent(id), mapping != nullptr && mapping->Fraction);
        StatusInfo info = Numbered(1.0f);
        // Selects the const indexer, which is checked separately from the writing one.
        const StatusInfo& constInfo = info;
        if (mapping) {
            ++mapped;
            EXPECT_EQ(constInfo[id], info.*mapping->Field);
            info[id] = -99.0f;
            StatusInfo expected = Numbered(1.0f);
            expected.*mapping->Field = -99.0f;
            // Comparing whole records shows that the write changed its own field and left the
            // other seventeen alone.
            EXPECT_EQ(info, expected);
            continue;
        }
        try {
            info[id] = 1.0f;
            // Reached only if the write did not throw; it then ends the whole test.
            FAIL() << "no error on write";
        } catch (const StatOutOfRange& e) {
            EXPECT_STREQ(e.ParamName(), "id");
            EXPECT_EQ(e.ActualValue(), id);
        }
        EXPECT_THROW((void)constInfo[id], std::out_of_range);
        // A rejected id must leave the record as it was.
        EXPECT_EQ(info, Numbered(1.0f));
    }
    // Counts ids, not rows, so a table row that repeats another row's id would leave this at 17.
    EXPECT_EQ(mapped, 18);
}

TEST(StatusInfo, ArithmeticIsFieldByField) {
    StatusInfo a = Numbered(1.0f), b = Numbered(10.0f);
    // For Damage, a is 1 and b is 10, which gives 11, 10, 0.5 and 2. The scalar is tried on both
    // sides because each order needs its own operator.
    StatusInfo sum = a + b, product = a * b, scaled = a * 0.5f, scaledLeft = 2.0f * a;
    for (const Mapping& m : MAPPINGS) {
        SCOPED_TRACE(Inventory::Enums::Name(m.Id));
        EXPECT_FLOAT_EQ(sum.*m.Field, a.*m.Field + b.*m.Field);
        EXPECT_FLOAT_EQ(product.*m.Field, a.*m.Field * b.*m.Field);
        EXPECT_FLOAT_EQ(scaled.*m.Field, a.*m.Field * 0.5f);
        EXPECT_FLOAT_EQ(scaledLeft.*m.Field, a.*m.Field * 2.0f);
    }
}

TEST(StatusInfo, PropertyTotals) {
    struct Case {
        const char* Name;
        PropertyId Stat;
        float Base;
        std::vector<List> Lists;
        bool Merged;  // the array-of-lists rule, else one list in order
        float Expected;
    };
    const Property flatDamage(PropertyId::Damage, "5"), pctDamage(PropertyId::Damage, "20%");
    // Merged lists sum all flats, then apply the summed percents once: (10 + 5 + 7) * 1.2 = 26.4,
    // and two 10% on 100 give 120, not 121. A single list works in its own order: 10 * 1.2 + 5 =
    // 17, where merging gives 18. On a fraction stat both kinds simply add, so a flat "3" means
    // 300%.
    const Case cases[] = {
        {"flat then percent", PropertyId::Damage, 10, {{flatDamage}, {pctDamage}}, true, 18},
        {"percent then flat", PropertyId::Damage, 10, {{pctDamage}, {flatDamage}}, true, 18},
        {"one list keeps its order", PropertyId::Damage, 10, {{pctDamage, flatDamage}}, false, 17},
        {"percent summed, not compounded",
         PropertyId::HealthMax,
         100,
         {{Property(PropertyId::HealthMax, "10%")}, {Property(PropertyId::HealthMax, "10%")}},
         true,
         120},
        {"flats summed first",
         PropertyId::Damage,
         10,
         {{Property(PropertyId::Damage, "5"), pctDamage}, {Property(PropertyId::Damage, "7/Fire")}},
         true,
         26.4f},
        {"percent on a fraction stat adds",
         PropertyId::CriticalChance,
         0.05f,
         {{Property(PropertyId::CriticalChance, "10%")}},
         false,
         0.15f},
        {"merged percents on a fraction stat",
         PropertyId::CriticalChance,
         0.05f,
         {{Property(PropertyId::CriticalChance, "5%")}, {Property(PropertyId::CriticalChance, "5%")}},
         true,
         0.15f},
        {"flat on a fraction stat adds whole",
         PropertyId::LifeSteal,
         0,
         {{Property(PropertyId::LifeSteal, "3")}},
         false,
         3},
        {"negative percent",
         PropertyId::MovementSpeed,
         4,
         {{Property(PropertyId::MovementSpeed, "-25%")}},
         true,
         3},
        {"range adds no amount",
         PropertyId::Damage,
         10,
         {{Property(PropertyId::Damage, "5-12/Fire/3")}},
         true,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StatusInfo info;
        info[c.Stat] = c.Base;
        // A bystander stat that no case touches; it has to come out unchanged.
        info.Defense = 7;
        if (c.Merged) {
            info.AddProperties(c.Lists);
        } else {
            for (const List& list : c.Lists) info.AddProperties(list);
        }
        EXPECT_FLOAT_EQ(info[c.Stat], c.Expected);
        EXPECT_FLOAT_EQ(info.Defense, 7);
    }
}

TEST(StatusInfo, StatBuildSkipsPropertiesOfNoStat) {
    const List equipment = {Property(PropertyId::Damage, "5"), Property(PropertyId::Accuracy, "3"),
                            Property(PropertyId::HealthRestore, "50")};
    List runes = {Property(PropertyId::ExpBonus, "20%"), Property(PropertyId::HealthMax, "10%")};
    // Built from a valid text and spoiled afterwards. Its id does name a stat, so the skip has to
    // come from the failed parse and not from the id.
    Property broken(PropertyId::Defense, "1");
    broken.Value = "x%";  // a text that no longer parses
    runes.push_back(broken);
    // Kept to show that adding properties does not alter the caller's list.
    const List runesBefore = runes;

    // Each stat gets at most one usable property, so both rules must agree: 10 + 5 = 15 and 100 *
    // 1.1 = 110.
    for (bool merged : {true, false}) {
        SCOPED_TRACE(merged);
        // Created anew in each pass, so the warning count covers that pass alone.
        Engine::LogCapture log;
        StatusInfo info;
        info.Damage = 10;
        info.Hp = 100;
        info.Defense = 2;
        if (merged) {
            info.AddProperties({equipment, runes});
        } else {
            info.AddProperties(equipment);
            info.AddProperties(runes);
        }
        EXPECT_FLOAT_EQ(info.Damage, 15);
        EXPECT_FLOAT_EQ(info.Hp, 110);
        EXPECT_FLOAT_EQ(info.Defense, 2);
        // One each for Accuracy, HealthRestore, ExpBonus and the unreadable Defense.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 4);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Stat build skips property Accuracy"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Stat build skips property ExpBonus"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Stat build skips property Defense \"x%\""));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    }
    EXPECT_EQ(runes, runesBefore);
}

TEST(StatusInfo, ShippedEquipmentCarriesOnlyBattleStats) {
    auto catalogue = Inventory::ItemCollection::Load();
    ASSERT_NE(catalogue, nullptr);
    for (const auto& params : catalogue->Items) {
        auto type = static_cast<int>(params.Type);
        // Relies on the enum order: the equipment types have to stay contiguous from Weapon to
        // Backpack, or a type would be missed or wrongly included.
        bool equipment = type >= static_cast<int>(Inventory::Enums::ItemType::Weapon) &&
                         type <= static_cast<int>(Inventory::Enums::ItemType::Backpack);
        if (!equipment) continue;
        EXPECT_FALSE(params.Properties.empty()) << params.Id;
        for (const Property& p : params.Properties) {
            EXPECT_TRUE(StatusInfo::HasStat(p.Id)) << params.Id << " " << Inventory::Enums::Name(p.Id);
            // Fraction stats are authored as percentages, or they would add whole hundreds of percent.
            if (StatusExtensions::IsAlwaysPercent(p)) {
                EXPECT_TRUE(p.Percentage) << params.Id;
            }
        }
    }
}

TEST(StatusInfo, JsonRoundTrip) {
    StatusInfo info = Numbered(0.5f);
    StatusInfo back;
    ASSERT_TRUE(Engine::Json::FromText(Engine::Json::ToText(info), back));
    EXPECT_EQ(back, info);
    // Searching backwards from position 0 can only match at the very start, so this pins the order
    // of the first keys and the "0.0" number format.
    EXPECT_EQ(Engine::Json::ToText(StatusInfo{}).rfind(R"({"Damage":0.0,"AttackSpeed":0.0,)", 0), 0u);
}

TEST(StatusComponent, ScalingAndSettingAStat) {
    StatusComponent component{Numbered(1.0f), Numbered(20.0f), Numbered(40.0f), true};
    StatusComponent doubled = component * 2.0f;
    EXPECT_EQ(doubled.BaseStatus, Numbered(1.0f) * 2.0f);
    EXPECT_EQ(doubled.CurrentStatus, Numbered(20.0f) * 2.0f);
    EXPECT_EQ(doubled.MaxStatus, Numbered(40.0f) * 2.0f);
    EXPECT_TRUE(doubled.IsRoot);
    // Scaling by 0 clears the three records but leaves the flag, which is not a quantity.
    StatusComponent zeroed = component * 0.0f;
    EXPECT_EQ(zeroed.BaseStatus, StatusInfo{});
    EXPECT_EQ(zeroed.CurrentStatus, StatusInfo{});
    EXPECT_EQ(zeroed.MaxStatus, StatusInfo{});
    EXPECT_TRUE(zeroed.IsRoot);

    // Writes the value to the base, current and maximum records alike, and returns the component
    // itself so that calls can be chained.
    StatusComponent& same = component.SetProperty(PropertyId::HealthMax, 500.0f);
    EXPECT_EQ(&same, &component);
    EXPECT_EQ(component.BaseStatus.Hp, 500.0f);
    EXPECT_EQ(component.CurrentStatus.Hp, 500.0f);
    EXPECT_EQ(component.MaxStatus.Hp, 500.0f);
    EXPECT_EQ(component.CurrentStatus.Damage, 20.0f);

    StatusComponent before = component;
    // Radius has no stat. The throw has to come before any of the three records is written, or the
    // component would be left half changed.
    EXPECT_THROW(component.SetProperty(PropertyId::Radius, 1.0f), StatOutOfRange);
    EXPECT_EQ(component, before);
}
