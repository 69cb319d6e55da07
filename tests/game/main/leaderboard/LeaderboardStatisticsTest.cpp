// The three leaderboard statistics: gold and diamond totals grow with every gain (rounded up) and never
// with spending, a second login's hooks count a gain once, and the rarity total of the equipped gear.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/inventory/ItemCollection.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/leaderboard/UILeaderboardController.h"
#include "tests/game/core/mn/ResourcesFixture.h"
#include "tests/game/main/equipment/EquipmentFixture.h"

using Core::PlayFab::PlayFabMN;
using Inventory::Data::Item;
using Vantor::Equipment::UIEquipmentController;
using Vantor::Leaderboard::TypeLeaderboardCategory;
using Vantor::Leaderboard::UILeaderboardController;
using Vantor::Main::TypeResource;
using Vantor::Main::VantorResourcesMN;

namespace {

// Runs the resource managers together with the test item catalogue, so that gains and equipped
// gear can both be turned into statistics. The equipped items and the catalogue are static state
// that outlives a test object, so both are reset before and after each test.
class LeaderboardStatisticsTest : public ResourcesTest::ResourcesFixture {
protected:
    void SetUp() override {
        ResourcesFixture::SetUp();
        Inventory::ItemCollection::ResetForTests();
        Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(EquipmentTest::CATALOGUE, "test catalogue"));
        UIEquipmentController::EquipmentItems.clear();
    }
    // The statics go first and the base fixture last, the reverse of the order in SetUp.
    void TearDown() override {
        UIEquipmentController::EquipmentItems.clear();
        UIEquipmentController::EquipmentProperties.clear();
        Inventory::ItemCollection::ResetForTests();
        ResourcesFixture::TearDown();
    }
    // The statistic as the backend keeps it for the logged-in player; -1 when it has none.
    int Stored(const char* name) {
        // Reads the service's own store rather than PlayFabMN, so a value found here has really
        // reached the backend. The -1 keeps a missing statistic apart from one stored as 0.
        for (const auto& value : _sandbox->Service->Store().GetStatistics(Platform::Backend::BackendClient::Default().PlayerId()))
            if (value.StatisticName == name) return value.Value;
        return -1;
    }
    // Steps until the stored value matches, since a statistic set in the game may reach the
    // backend only some steps later. The value must match exactly, so a total that overshoots does
    // not pass.
    bool StoredBecomes(const char* name, int value) {
        return StepUntil([&] { return Stored(name) == value; });
    }
};

}  // namespace

TEST_F(LeaderboardStatisticsTest, GainsAddToTheTotalsRoundedUpAndSpendingNeverLowersThem) {
    StartManagers();
    UILeaderboardController::Init();
    struct Step {
        TypeResource resource;
        double amount;
        int gold;
        int diamond;
    };
    // The last two columns are running totals after the step, so the order of the rows matters.
    // 120.4 gold counts as 121, spending 500 leaves 121, and a later gain of 9.0 makes 130. Energy
    // moves neither total.
    const Step steps[] = {{TypeResource::GOLD, 120.4, 121, 0},   {TypeResource::GOLD, -500, 121, 0},
                          {TypeResource::DIAMOND, 3, 121, 3},    {TypeResource::GOLD, 0.0, 121, 3},
                          {TypeResource::DIAMOND, -2, 121, 3},   {TypeResource::ENERGY, 5, 121, 3},
                          {TypeResource::GOLD, 9.0, 130, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(Vantor::Main::NameOf(step.resource)) + " " + std::to_string(step.amount));
        VantorResourcesMN::AdjustResource(step.resource, step.amount);
        // Checked without stepping the app in between: the game's own value must be right as soon
        // as AdjustResource returns. The backend's copy is awaited only after the last step.
        EXPECT_EQ(PlayFabMN::GetStatistic("TOTAL_GOLD"), step.gold);
        EXPECT_EQ(PlayFabMN::GetStatistic("TOTAL_DIAMOND"), step.diamond);
    }
    EXPECT_TRUE(StoredBecomes("TOTAL_GOLD", 130));
    EXPECT_TRUE(StoredBecomes("TOTAL_DIAMOND", 3));
}

TEST_F(LeaderboardStatisticsTest, HooksOfAnEarlierLoginNoLongerCount) {
    StartManagers();
    UILeaderboardController::Init();
    UILeaderboardController::Init();  // the next login's start-up
    // If the hooks of both Init calls still counted, this one gain would give 20.
    VantorResourcesMN::AdjustResource(TypeResource::GOLD, 10);
    EXPECT_EQ(PlayFabMN::GetStatistic("TOTAL_GOLD"), 10);
}

TEST_F(LeaderboardStatisticsTest, TheRarityTotalCountsEveryEquippedItemOneAboveItsRarity) {
    StartManagers();
    // Rare (2) + Legendary (5), each one more; the unknown item counts nothing.
    UIEquipmentController::EquipmentItems = {Item("axe"), Item("plate"), Item("no_such_item")};
    EXPECT_EQ(UILeaderboardController::TotalRarity(), 3 + 6);
    // The axe gives 3 as above, so the expected 6 leaves 3 for the helmet, a rarity of 2.
    UIEquipmentController::EquipmentItems = {Item("axe"), Item("helm_b")};
    UIEquipmentController::UpdateEquippedItemsEffects();  // the equipment's rebuild posts the total
    EXPECT_EQ(PlayFabMN::GetStatistic("TOTAL_RARITY"), 6);
    EXPECT_TRUE(StoredBecomes("TOTAL_RARITY", 6));
    UIEquipmentController::EquipmentItems.clear();
    EXPECT_EQ(UILeaderboardController::TotalRarity(), 0);
}

TEST(LeaderboardCategory, EachBoardRanksByItsStatistic) {
    EXPECT_STREQ(UILeaderboardController::GetKeyStatistic(TypeLeaderboardCategory::TotalGold), "TOTAL_GOLD");
    EXPECT_STREQ(UILeaderboardController::GetKeyStatistic(TypeLeaderboardCategory::TotalDiamond), "TOTAL_DIAMOND");
    EXPECT_STREQ(UILeaderboardController::GetKeyStatistic(TypeLeaderboardCategory::TotalRarity), "TOTAL_RARITY");
    try {
        // The cast makes a value beyond the three boards. FAIL is reached only when nothing is
        // thrown, and an exception of another type would pass the catch and fail the test too.
        UILeaderboardController::GetKeyStatistic(static_cast<TypeLeaderboardCategory>(3));
        FAIL() << "no error for a board that does not exist";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "leaderboardCategory");
    }
}
