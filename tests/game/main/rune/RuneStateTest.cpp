// The rune state: both records round trip through the backend, slots open by account level, equipping is
// refused once the open slots are full, unequipping moves the later runes up, the totals of the equipped
// runes, and the grants with their mission feeds and the new-rune dot.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/game/main/rune/RuneFixture.h"
#include "tests/support/MissionTable.h"

using namespace RuneTest;
using Engine::LogCapture;
using Engine::LogLevel;
using Inventory::Enums::ItemRarity;
using Inventory::Enums::PropertyId;
using Vantor::Notification::NotificationMN;
using Vantor::Notification::TypeNotification;
using Vantor::Skill::TypeSkill;

namespace {

// Drives the controller's static functions directly, with no screen open. Tests that check saving
// wait for the backend to catch up with memory, because a change shows in the lists before it
// reaches the records.
class RuneStateTest : public RuneFixture {
protected:
    // The player owns one rune of each given definition, in order.
    static std::vector<RuneItem> Gain(const std::vector<std::string>& ids) {
        // Returns the granted runes so that a test can equip, compare and look them up as
        // individuals, not just by definition.
        std::vector<RuneItem> runes;
        for (const std::string& id : ids) runes.emplace_back(id, 0);
        UIRuneController::GainInventoryItems(runes);
        return runes;
    }
    // Compares both records by unique id and in order, so a rune in the wrong list or position
    // fails. An absent record counts as an empty list, so this also holds for a player who has
    // nothing saved.
    bool StoredMatches() {
        return UniqueIds(StoredRunes(UIRuneController::KEY_EQUIPMENT_RUNES)) == UniqueIds(UIRuneController::EquipmentRunes) &&
               UniqueIds(StoredRunes(UIRuneController::KEY_INVENTORY_RUNES)) == UniqueIds(UIRuneController::InventoryRunes);
    }
};

}  // namespace

TEST_F(RuneStateTest, BothRecordsRoundTripAndTheNextLoginRebuildsTheTotals) {
    LogIn(10);
    UIRuneController::Init();
    EXPECT_TRUE(UIRuneController::InventoryRunes.empty());  // no records yet
    EXPECT_TRUE(UIRuneController::EquipmentRunes.empty());

    const auto runes = Gain({"might", "storm", "vigor"});
    ASSERT_TRUE(UIRuneController::Equip(runes[0]));
    // Saving takes some frames, so the stored copy is read only once it agrees with memory.
    ASSERT_TRUE(StepUntil([&] { return StoredMatches(); }));
    const auto stored = StoredRunes(UIRuneController::KEY_INVENTORY_RUNES);
    ASSERT_EQ(stored.size(), 2u);
    // Might has moved to the equipment record, which leaves storm and vigor in the inventory
    // record, still in the order of gain.
    EXPECT_EQ(stored[0], runes[1]);
    EXPECT_TRUE(std::regex_match(stored[0].UniqueId, std::regex("[0-9a-f]{32}")));
    EXPECT_NE(stored[0].UniqueId, stored[1].UniqueId);
    // The record holds exactly the three members of a rune.
    const auto text = Stored().at(UIRuneController::KEY_EQUIPMENT_RUNES).Value;
    // Both sides are parsed, so spacing and member order do not matter, while an additional or
    // missing member fails.
    EXPECT_EQ(Engine::Json::Value::parse(text), Engine::Json::Value::parse(
        R"([{"Id": "might", "UniqueId": ")" + runes[0].UniqueId + R"(", "Level": 0}])"));

    // Plays the next login: memory is emptied but the backend keeps its records, so whatever Init
    // brings back comes from there.
    ResetState();
    UIRuneController::Init();
    EXPECT_EQ(UIRuneController::EquipmentRunes, std::vector<RuneItem>{runes[0]});
    EXPECT_EQ(UIRuneController::InventoryRunes, (std::vector<RuneItem>{runes[1], runes[2]}));
    // The totals are not among the three stored members of a rune. Init has to work them out again
    // from the equipped might, whose damage is 5.
    ASSERT_EQ(UIRuneController::RunesProperties.size(), 1u);
    EXPECT_EQ(UIRuneController::RunesProperties[0].ValueInt, 5);
}

TEST_F(RuneStateTest, SlotsOpenByAccountLevel) {
    LogIn();
    // The levels sit on both sides of each row's edge: 4 and 5, 9 and 10. Level 40 lies far past
    // the last row and keeps its value of 4.
    const std::vector<std::pair<int, int>> cases{{1, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {40, 4}};
    for (const auto& [level, open] : cases) {
        SetLevel(level);
        EXPECT_EQ(UIRuneController::OpenSlotCount(), open) << "level " << level;
    }
    // The capture starts after the valid levels, so the error can only come from level 0. The
    // count is 0 there, which leaves no slot to equip into.
    LogCapture log;
    SetLevel(0);  // below the first row
    EXPECT_EQ(UIRuneController::OpenSlotCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no slot row for level 0"));
}

TEST_F(RuneStateTest, EquippingIsRefusedOnceTheOpenSlotsAreFull) {
    // Level 4 opens two slots, so the third of the three runes is the one to be refused.
    LogIn(4);
    UIRuneController::Init();
    const auto runes = Gain({"might", "vigor", "fury"});
    EXPECT_TRUE(UIRuneController::Equip(runes[0]));
    EXPECT_TRUE(UIRuneController::Equip(runes[1]));
    ASSERT_TRUE(StepUntil([&] { return StoredMatches(); }));

    EXPECT_FALSE(UIRuneController::Equip(runes[2]));
    EXPECT_EQ(UIRuneController::EquipmentRunes, (std::vector<RuneItem>{runes[0], runes[1]}));
    EXPECT_EQ(UIRuneController::InventoryRunes, std::vector<RuneItem>{runes[2]});
    // A few more frames give any stray save time to arrive; the records must still match the
    // unchanged lists.
    Step(5);
    EXPECT_TRUE(StoredMatches());

    // At level 5 the third slot opens; a rune that is not owned is refused there too.
    SetLevel(5);
    LogCapture log;
    // With a slot now free, the refusal can only be about ownership, and the log confirms which
    // reason was used. The refusal takes up no slot, so the next equip succeeds.
    EXPECT_FALSE(UIRuneController::Equip(RuneItem("might", 0)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not in the inventory"));
    EXPECT_TRUE(UIRuneController::Equip(runes[2]));
    EXPECT_TRUE(UIRuneController::InventoryRunes.empty());
}

TEST_F(RuneStateTest, UnequippingMovesTheLaterRunesUpAndTheRuneToTheEndOfTheInventory) {
    LogIn(10);
    UIRuneController::Init();
    const auto runes = Gain({"might", "vigor", "fury", "dragon"});
    // Dragon is left in the inventory on purpose, so that the place where the unequipped rune
    // lands can be seen.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(UIRuneController::Equip(runes[size_t(i)]));

    UIRuneController::UnEquip(runes[0]);
    EXPECT_EQ(UIRuneController::EquipmentRunes, (std::vector<RuneItem>{runes[1], runes[2]}));
    // Might is put behind dragon although it was gained first: a returned rune does not get its
    // old position back.
    EXPECT_EQ(UIRuneController::InventoryRunes, (std::vector<RuneItem>{runes[3], runes[0]}));
    ASSERT_TRUE(StepUntil([&] { return StoredMatches(); }));

    LogCapture log;
    UIRuneController::UnEquip(runes[0]);  // no longer equipped: nothing changes
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not equipped"));
    EXPECT_EQ(UIRuneController::InventoryRunes.size(), 2u);
}

TEST_F(RuneStateTest, TotalsMergePropertyRunesAndSumSkillRunesApart) {
    // Fills the list directly, without login or inventory, because the totals depend only on the
    // equipped runes and the table. The last id has no definition; it is logged and left out, and
    // the other runes still count.
    UIRuneController::EquipmentRunes = {RuneItem("might", 0), RuneItem("vigor", 0), RuneItem("storm", 0),
                                        RuneItem("fury", 0), RuneItem("withdrawn", 0)};
    LogCapture log;
    UIRuneController::UpdateEquippedRuneEffects();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no definition withdrawn"));
    const auto& totals = UIRuneController::RunesProperties;
    // Entries merge when both the property and the percentage flag agree. Damage is 5 from might
    // plus 2 from vigor, and the lines keep the order in which each first appears: damage, flat
    // health, percentage health.
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].Id, PropertyId::Damage);
    EXPECT_EQ(totals[0].ValueInt, 7);
    EXPECT_EQ(totals[1].Id, PropertyId::HealthMax);
    EXPECT_EQ(totals[1].ValueInt, 30);
    EXPECT_TRUE(totals[2].Percentage);  // the percentage of health stays its own line
    EXPECT_EQ(totals[2].ValueInt, 10);
    // The fire orb is listed at level 0 and still gets an entry, so a key in this map does not
    // mean a level above 0.
    EXPECT_EQ(UIRuneController::RunesSkills,
              (std::map<TypeSkill, int>{{TypeSkill::SkillLightningRandom, 1}, {TypeSkill::SkillFireOrb, 0}}));

    // A skill rune alone adds no stat.
    UIRuneController::EquipmentRunes = {RuneItem("storm", 0)};
    // A second update replaces the earlier totals. If it added to them, the three lines from above
    // would still be there.
    UIRuneController::UpdateEquippedRuneEffects();
    EXPECT_TRUE(UIRuneController::RunesProperties.empty());
}

TEST_F(RuneStateTest, GrantsFeedTheMissionsByRarityAndLightTheNewRuneDot) {
    LogIn();
    using Vantor::Missions::TypeMission;
    // The common mission is listed although no common rune is granted; it must be missing from the
    // progress below, not appear with 0.
    TestSupport::MissionTable missions{TypeMission::CollectRunes, TypeMission::CollectCommonRunes,
                                       TypeMission::CollectRareRunes, TypeMission::CollectEpicRunes};
    // Two rares around one epic: the rare runes are reported as a single step of 2 and not as two
    // steps of 1.
    Gain({"fury", "storm", "fury"});
    // The total first, then each rarity in order of first appearance.
    EXPECT_EQ(missions.Progress(), (std::vector<std::pair<std::string, int>>{
                                       {"CollectRunes", 3}, {"CollectRareRunes", 2}, {"CollectEpicRunes", 1}}));
    EXPECT_TRUE(NotificationMN::IsActive(TypeNotification::NewRune));
    EXPECT_EQ(Ids(UIRuneController::InventoryRunes), (std::vector<std::string>{"fury", "storm", "fury"}));
}

TEST_F(RuneStateTest, RandomGrantsByCountAndByWeight) {
    LogIn();
    // A fixed seed makes the draws the same on every run.
    Engine::Random::InitState(7);
    // Two rare runes asked, one rare definition: one rune; two commons of the two common definitions.
    auto made = UIRuneController::AddRandomInventoryRunes({{ItemRarity::Rare, 2}, {ItemRarity::Common, 2}});
    // One rare plus two commons. A count request does not repeat a definition within a rarity, so
    // it is capped at the number of definitions, and the two commons must differ.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].Id, "fury");
    EXPECT_NE(made[1].Id, made[2].Id);
    for (const RuneItem& rune : made) EXPECT_EQ(rune.Level, 0);
    EXPECT_EQ(UniqueIds(UIRuneController::InventoryRunes), UniqueIds(made));

    // The weighted form draws with repeats: twenty runes come from just two definitions. Only the
    // possible ids are checked, not how closely the draws follow the weights of 1 to 3.
    made = UIRuneController::AddRandomInventoryRunes(20, {{ItemRarity::Epic, 1}, {ItemRarity::Legendary, 3}});
    ASSERT_EQ(made.size(), 20u);
    for (const RuneItem& rune : made) EXPECT_TRUE(rune.Id == "storm" || rune.Id == "dragon") << rune.Id;
    // The 3 runes from the first grant plus these 20.
    EXPECT_EQ(UIRuneController::InventoryRunes.size(), 23u);

    // Weights that cannot always give a rune are refused before anything is made.
    const std::vector<UIRuneController::DropRates> refused{
        {{ItemRarity::Uncommon, 1}},  // no uncommon definition
        {{ItemRarity::Common, 0}},
        {{ItemRarity::Common, -1}, {ItemRarity::Rare, 2}},
        {}};
    // In the third set the weights still sum to 1, so the negative weight itself must be enough
    // for a refusal. Each set gets its own capture, so an earlier refusal cannot pass for a later
    // one.
    for (const auto& rates : refused) {
        LogCapture log;
        EXPECT_TRUE(UIRuneController::AddRandomInventoryRunes(3, rates).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the random runes are refused"));
    }
    // Still the same 23, so none of the refused calls left a rune behind.
    EXPECT_EQ(UIRuneController::InventoryRunes.size(), 23u);
}

TEST_F(RuneStateTest, UnreadableRecordsLoadAsEmptyListsWithALog) {
    LogIn();
    // The two records fail in different ways: one is not JSON at all, the other is valid JSON but
    // an object where a list is expected. They are written before Init because Init is what reads
    // them.
    PlayFabMN::SetUserData(std::map<std::string, std::string>{{UIRuneController::KEY_INVENTORY_RUNES, "{not json"},
                                                              {UIRuneController::KEY_EQUIPMENT_RUNES, R"({"Id": 3})"}});
    LogCapture log;
    UIRuneController::Init();
    EXPECT_TRUE(UIRuneController::InventoryRunes.empty());
    EXPECT_TRUE(UIRuneController::EquipmentRunes.empty());
    // At least one error for each record. Without this check the test would also pass if the
    // records were simply absent.
    EXPECT_GE(log.Count(LogLevel::Error), 2);
}
