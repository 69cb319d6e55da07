// The rune table: the game's own data loads, the lookups, the payload kinds, and every kind of bad table
// refused at load with a line naming the place.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/core/Log.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/rune/RunePropertyInfo.h"
#include "game/main/rune/RuneSkillInfo.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Inventory::Enums::ItemRarity;
using Vantor::Rune::RuneData;
using Vantor::Rune::RuneDataSO;
using Vantor::Rune::RunePropertyInfo;
using Vantor::Rune::RuneSkillInfo;
using Vantor::Rune::TypeRune;

namespace {

// A valid table with the given definitions and slot rows.
std::string Table(const std::string& datas,
                  const std::string& rows = R"([{"Key": 1, "Value": 2}, {"Key": 5, "Value": 3}])") {
    // The rune definitions go in as raw text, so a caller can pass one, several separated by
    // commas, or a broken one. Backgrounds exist for Common and Rare alone, which is what lets a
    // test provoke the missing-background error with another rarity. With the default rows, levels
    // 1 to 4 open two slots and level 5 onwards opens three.
    return R"({"LevelChangedMaxRuneSlots": )" + rows + R"(,
      "BgRuneRaritySprites": {"Common": "slot_Common", "Rare": "slot_Rare"},
      "IconRarityColors": {"Common": [1, 1, 1, 1], "Rare": [0.5, 0.5, 1, 1]},
      "RuneDatas": [)" + datas + "]}";
}

}  // namespace

TEST(RuneData, TheGamesTableLoadsWithEveryRarityAndBothKinds) {
    auto table = RuneDataSO::Load();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->DefaultRuneSlot, 21);
    // Indexed by the numeric value of TypeRune, 0 or 1. Two entries are enough because the loader
    // refuses other values, as the bad-table cases check.
    bool kinds[2] = {false, false};
    for (const RuneData& data : table->RuneDatas) {
        kinds[int(data.TypeRune)] = true;
        // Compares addresses, so the lookup must return the table's own entry and not a copy. Two
        // entries sharing an ID would fail here too, since one lookup cannot return both.
        EXPECT_EQ(table->GetRuneData(data.ID), &data);
        EXPECT_FALSE(table->GetBgRune(data.Rarity).empty());
    }
    EXPECT_TRUE(kinds[0] && kinds[1]);
    // Rarities are walked by number from 0 to Count, so a rarity added to the enum without a rune
    // in the game's data fails here, with its name in the message.
    for (size_t r = 0; r < Inventory::Enums::Count<ItemRarity>(); ++r)
        EXPECT_FALSE(table->GetRuneDatas(ItemRarity(r)).empty()) << Inventory::Enums::Name(ItemRarity(r));
    // Slot counts rise row by row, so the last row holds the highest one, and that is the total
    // number of slots.
    EXPECT_EQ(table->GetSlotCount(), table->LevelChangedMaxRuneSlots.back().Value);
}

// Rune a is a property rune and b a skill rune, both with a payload; c is a skill rune without
// one. Rarity 2 is Rare, so a and c share a rarity while differing in kind.
TEST(RuneData, LookupsAndPayloadKinds) {
    auto table = RuneDataSO::FromText(Table(R"(
        {"ID": "a", "Name": "A", "TypeRune": 0, "Rarity": 2, "Info": {"Properties": [{"Id": 1, "Value": "5"}]}},
        {"ID": "b", "Name": "B", "TypeRune": 1, "Rarity": 0, "Info": {"Skills": {"SkillFireOrb": 2}}},
        {"ID": "c", "Name": "C", "TypeRune": 1, "Rarity": 2})"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRuneData("A"), nullptr);  // ids are case-sensitive
    const RuneData* a = table->GetRuneData("a");
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->GetInfo<RunePropertyInfo>());
    // The table stores the value as the text "5"; the number is parsed out of it at load.
    EXPECT_EQ(a->GetInfo<RunePropertyInfo>()->Properties[0].ValueInt, 5);
    // Asking for the wrong payload kind throws instead of returning null, so callers must check
    // TypeRune before they choose the type.
    EXPECT_THROW(a->GetInfo<RuneSkillInfo>(), std::bad_cast);
    const RuneData* b = table->GetRuneData("b");
    ASSERT_TRUE(b->GetInfo<RuneSkillInfo>());
    EXPECT_EQ(b->GetInfo<RuneSkillInfo>()->Skills.size(), 1u);
    EXPECT_TRUE(table->GetRuneData("c")->GetInfo<RuneSkillInfo>()->Skills.empty());  // no Info: an empty one
    // The rarity lookup ignores the kind: it returns a and c together.
    EXPECT_EQ(table->GetRuneDatas(ItemRarity::Rare).size(), 2u);
    EXPECT_TRUE(table->GetRuneDatas(ItemRarity::Epic).empty());

    // The editing aid: a new kind gets a new empty payload of that kind.
    RuneData edited = *a;
    // Works on a copy, so the table's entry keeps its kind. Without a payload swap the next line
    // would throw bad_cast, as the mismatched request above does.
    edited.SetTypeRune(TypeRune::Skill);
    EXPECT_TRUE(edited.GetInfo<RuneSkillInfo>()->Skills.empty());

    // Below the first row nothing is open; rows are read by the last one reached.
    EXPECT_EQ(table->GetMaxRuneSlot(0), 0);
    // Level 7 lies past the row with key 5, the last one reached, so that row's value 3 applies.
    EXPECT_EQ(table->GetMaxRuneSlot(7), 3);
    // GetSlotRow gives the index of the row, not its value: level 4 has reached key 1 but not key
    // 5, hence row 0.
    EXPECT_EQ(table->GetSlotRow(4), 0);
}

TEST(RuneData, BadTablesAreRefusedWithThePlaceNamed) {
    // Used where the fault lies outside the definition itself, in a repeated ID or in the slot
    // rows, so that the expected problem is not hidden by an error of the rune.
    const std::string good = R"({"ID": "a", "TypeRune": 0, "Rarity": 0})";
    // Each case pairs a table with a fragment its error must contain. The last slot-row case steps
    // from 2 to 4 at level 4: a row may add just one slot, so that each later slot has its own
    // opening level.
    const std::vector<std::pair<std::string, std::string>> cases{
        {Table(R"({"Name": "no id"})"), R"(RuneDatas[0] "": has no ID)"},
        {Table(good + "," + good), "the ID is used twice"},
        {Table(R"({"ID": "a", "TypeRune": 2})"), "TypeRune: 2 is not a member"},
        {Table(R"({"ID": "a", "Rarity": 9})"), "Rarity: 9 is not a member"},
        {Table(R"({"ID": "a", "Rarity": 3})"), "Rarity: Epic has no slot background"},
        {Table(R"({"ID": "a", "TypeRune": 0, "Info": {"Skills": {"SkillFireOrb": 1}}})"), "a property rune has no Skills"},
        {Table(R"({"ID": "a", "TypeRune": 1, "Info": {"Skills": {"Fireball": 1}}})"), R"("Fireball" is no skill)"},
        {Table(R"({"ID": "a", "TypeRune": 1, "Info": {"Skills": {"SkillFireOrb": -1}}})"), "expects a level of 0 or more"},
        {Table(R"({"ID": "a", "Info": {"Properties": [{"Id": 1, "Value": "lots"}]}})"), "Info.Properties[0].Value"},
        {Table(R"({"ID": "a", "Info": {"Properties": [{"Id": 999, "Value": "1"}]}})"), "Info.Properties[0].Id: 999"},
        {Table(good, "[]"), "needs at least one row"},
        {Table(good, R"([{"Key": 3, "Value": 1}])"), "the first row must open at level 1 or below"},
        {Table(good, R"([{"Key": 1, "Value": 2}, {"Key": 1, "Value": 3}])"), "[1].Key: levels must rise"},
        {Table(good, R"([{"Key": 1, "Value": 2}, {"Key": 4, "Value": 4}])"), "[1].Value: each row opens one slot more"},
        {R"({"LevelChangedMaxRuneSlots": [{"Key": 1, "Value": 1}], "BgRuneRaritySprites": {"Shiny": "x"}})", R"("Shiny" is no rarity)"},
        {R"({"LevelChangedMaxRuneSlots": [{"Key": 1, "Value": 1}], "IconRarityColors": {"Common": [1, 2]}})", "expects a colour"},
        {R"({"LevelChangedMaxRuneSlots": [{"Key": 1, "Value": 1}], "DefaultRuneSlot": -3})", "DefaultRuneSlot: -3"},
        {"[1, 2]", "expects an object"},
    };
    // A fresh capture for each case keeps the lines logged for one table from satisfying the
    // checks of the next.
    for (const auto& [text, problem] : cases) {
        LogCapture log;
        // The second argument is the source name, and it must come back at the head of the error
        // so that a bad file can be found from the log.
        EXPECT_FALSE(RuneDataSO::FromText(text, "bad.json")) << problem;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json: invalid rune table")) << problem;
        EXPECT_TRUE(log.Contains(LogLevel::Error, problem)) << problem;
    }
}
