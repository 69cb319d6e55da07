// The merge screen: choosing items of one rarity, the costs and the button, success and failure on a seeded
// stream, a next rarity without definitions, and leaving during the wait.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/main/merge/MergeScreenTemplate.h"
#include "game/main/merge/UIMergeController.h"
#include "tests/game/main/shop/EconomyFixture.h"

using namespace EconomyTest;
using Engine::LogCapture;
using Inventory::Data::Item;
using Inventory::Enums::ItemRarity;
using Vantor::Equipment::UIEquipmentController;
using namespace Vantor::Merge;

namespace {

// Commons merge for 10 gold at rate 1, uncommons and rares for 50 gold and 2 diamonds at `rareRate`, epics
// for 10 gold at rate 1, mythics free.
std::shared_ptr<MergeDataSO> Table(float rareRate = 0.35f) {
    // A row holds the rarity, the success rate, the gold cost and the diamond cost. Only the
    // uncommon and rare rows follow `rareRate`, so a test that merges rares steers its outcome
    // with that one number. Legendaries have no row, in line with the grid leaving them out.
    auto table = std::make_shared<MergeDataSO>();
    table->MergeInfos = {{ItemRarity::Common, 1, 10, 0},
                         {ItemRarity::Uncommon, rareRate, 50, 2},
                         {ItemRarity::Rare, rareRate, 50, 2},
                         {ItemRarity::Epic, 1, 10, 0},
                         {ItemRarity::Mythic, 1, 0, 0}};
    return table;
}

class MergeTest : public EconomyFixture {
protected:
    // The table goes in with the template before the screen opens, so a loop can call this again
    // with another table once the previous screen is closed. The test does not own the returned
    // pointer.
    UIMergeController* Open(std::shared_ptr<MergeDataSO> table = Table()) {
        MergeScreenTemplate::Register(table);
        UIMergeController::Open();
        Step(2);
        return UIMergeController::Instance().Get();
    }
    // Four rares (axe, helm_a, helm_b, axe), two commons and the legendary plate in the inventory.
    void GiveItems() {
        // Tests address these items by position, so the order matters: rares at 0, 2, 4 and 6,
        // commons at 1 and 5, the legendary at 3. That holds only if the inventory was empty
        // before.
        UIEquipmentController::GainInventoryItems({Item("axe"), Item("sword"), Item("helm_a"), Item("plate"),
                                                   Item("helm_b"), Item("cap"), Item("axe")});
    }
    // Returns a reference into the inventory vector, so it must not be kept across a gain or a
    // removal. An index out of range throws instead of reading past the end.
    static const Item& Owned(size_t i) { return UIEquipmentController::InventoryItems.at(i); }
    // Lists the ids in display order and skips empty cells, so the result compares directly with
    // the expected items however many cells the grid has.
    static std::vector<std::string> Grid(UIMergeController& merge) {
        std::vector<std::string> ids;
        for (const auto& item : merge.UiInventory->Items())
            if (item) ids.push_back(item->Id);
        return ids;
    }
    static int Marked() {
        int marked = 0;
        for (const Item& item : UIEquipmentController::InventoryItems) marked += item.IsChoosingMerge;
        return marked;
    }
    // The first draw of the stream after seeding it with `seed`.
    static float FirstDraw(uint32_t seed) {
        // Seeds, draws once and seeds again, so the caller learns the value and the stream still
        // stands at its start.
        Engine::Random::InitState(seed);
        const float v = Engine::Random::Value();
        Engine::Random::InitState(seed);
        return v;
    }
    // Takes the axe, helm_a and helm_b and leaves the second axe at index 6 unchosen. Needs the
    // layout of GiveItems.
    void ChooseRares(UIMergeController& merge) {
        merge.Choose(Owned(0));
        merge.Choose(Owned(2));
        merge.Choose(Owned(4));
    }
};

}  // namespace

// Walks one choice from empty to full and back, checking after the steps what the grid, the cost
// texts and the button make of it.
TEST_F(MergeTest, ChoosingTakesOneRarityUpToTheSlotsAndTheButtonNeedsAFullChoiceAndTheCosts) {
    GiveItems();
    UIMergeController* merge = Open();
    ASSERT_TRUE(merge);
    EXPECT_EQ(Grid(*merge), (std::vector<std::string>{"axe", "helm_a", "helm_b", "axe", "sword", "cap"}))
        << "rarity first, gain order kept, no legendary";
    EXPECT_EQ(merge->TxtPercentSuccess->Content, "100.00%");
    EXPECT_FALSE(merge->TxtDiamondRequired->GetNode().Parent()->ActiveSelf()) << "a free row hides the diamond cost";

    merge->Choose(Owned(0));
    merge->Choose(Owned(1));  // a common while rares are chosen: ignored
    merge->Choose(Owned(2));
    EXPECT_EQ(merge->ChosenItems().size(), 2u);
    EXPECT_EQ(Grid(*merge), (std::vector<std::string>{"axe", "helm_a", "helm_b", "axe"}));
    EXPECT_EQ(merge->TxtPercentSuccess->Content, "35.00%");
    EXPECT_EQ(merge->TxtGoldRequired->Content, "50");
    EXPECT_TRUE(merge->TxtDiamondRequired->GetNode().Parent()->ActiveSelf());
    // Two of three slots are filled, so the button stays off whatever the balances are.
    EXPECT_FALSE(merge->BtnMerge->Interactable);
    merge->Choose(Owned(4));
    EXPECT_TRUE(merge->BtnMerge->Interactable);
    merge->Choose(Owned(6));  // a fourth rare: ignored
    EXPECT_EQ(merge->ChosenItems().size(), 3u);
    EXPECT_EQ(Marked(), 3);
    // The inventory counts three marked items while the slot's item is unmarked, so the slot must
    // hold a copy and not the inventory's own object.
    ASSERT_TRUE(merge->Slots[2]->Item());
    EXPECT_FALSE(merge->Slots[2]->Item()->IsChoosingMerge) << "the slots show the items unmarked";

    // Not enough diamonds blocks; unchoosing every item lists every mergeable item again.
    SetBalance(TypeResource::DIAMOND, 1.5);
    // The choice is still full, but 1.5 diamonds do not cover the 2 of the rare row. The balance
    // is set directly, hence the explicit refresh.
    merge->Refresh();
    EXPECT_FALSE(merge->BtnMerge->Interactable);
    // Choosing an item a second time takes it out again. The indexes still fit because choosing
    // only marks items and never moves them.
    for (size_t i : {0u, 2u, 4u}) merge->Choose(Owned(i));
    EXPECT_TRUE(merge->ChosenItems().empty());
    EXPECT_EQ(Grid(*merge).size(), 6u);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(MergeTest, ADrawBelowTheRateMergesAndOneAtOrAboveItLosesOneItemBothPayingTheCosts) {
    const uint32_t seed = 2024;
    const float v = FirstDraw(seed);
    struct Case {
        float rate;
        bool success;
    };
    // The roll wins only when the draw is below the rate. If v were 0.40, a rate of 0.41 would win
    // and a rate of 0.40 would lose, which pins the comparison as strict; a rate of 0 loses on
    // every draw.
    for (const Case c : {Case{std::min(1.0f, v + 0.01f), true}, Case{v, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.rate);
        UIEquipmentController::InventoryItems.clear();
        GiveItems();
        SetBalance(TypeResource::GOLD, 100);
        SetBalance(TypeResource::DIAMOND, 5);
        UIMergeController* merge = Open(Table(c.rate));
        ChooseRares(*merge);
        // Copied before the click, because the merge empties the chosen list and the check below
        // needs the old unique ids.
        const std::vector<Item> chosen = merge->ChosenItems();
        // Seeded right before the click, so nothing drawn while the items were made or the screen
        // opened can shift the value the roll gets.
        Engine::Random::InitState(seed);
        ASSERT_TRUE(Driver->Click("BtnMerge"));
        StepSeconds(UIMergeController::MERGE_SECONDS + 0.3f);

        // Counts by UniqueId, since the inventory holds two axes with the same Id and only one of
        // them was chosen.
        int left = 0;
        for (const Item& item : chosen)
            for (const Item& owned : UIEquipmentController::InventoryItems) left += owned.UniqueId == item.UniqueId;
        if (c.success) {
            EXPECT_EQ(left, 0);
            EXPECT_EQ(UIEquipmentController::InventoryItems.back().Id, "ring") << "the one epic definition";
            EXPECT_TRUE(merge->UiItemDetail->IsOpen());
            // Seven items, less the three merged, plus the new one.
            EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 5u);
        } else {
            EXPECT_EQ(left, 2) << "exactly one chosen item is lost";
            EXPECT_TRUE(merge->ObjFail->ActiveSelf());
            EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 6u);
        }
        // Both outcomes pay the rare row: 100 - 50 gold and 5 - 2 diamonds.
        EXPECT_EQ(Balance(TypeResource::GOLD), 50);
        EXPECT_EQ(Balance(TypeResource::DIAMOND), 3);
        EXPECT_TRUE(merge->ChosenItems().empty());
        EXPECT_EQ(Marked(), 0);
        EXPECT_EQ(merge->ImgCircle->Value(), 0.0f);
        // The stored list may lag behind the one in memory, so this steps until the counts agree
        // before the next case clears the inventory.
        ASSERT_TRUE(StepUntil([&] {
            return StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS).size() ==
                   UIEquipmentController::InventoryItems.size();
        }));
        UIMergeController::Close();
        Step();
    }
}

TEST_F(MergeTest, ANextRarityWithoutDefinitionsMergesNothingAndCostsNothing) {
    // Epics merge into mythics, of which the catalogue has none.
    UIEquipmentController::GainInventoryItems({Item("ring"), Item("ring"), Item("ring")});
    SetBalance(TypeResource::GOLD, 100);
    UIMergeController* merge = Open();
    for (size_t i = 0; i < 3; ++i) merge->Choose(Owned(i));
    // The button looks at the choice and the costs only; the empty mythic pool comes to light in
    // the merge itself.
    ASSERT_TRUE(merge->BtnMerge->Interactable);
    LogCapture log;
    ASSERT_TRUE(Driver->Click("BtnMerge"));
    StepSeconds(UIMergeController::MERGE_SECONDS + 0.3f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no item definition of rarity Mythic"));
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 3u);
    EXPECT_EQ(Balance(TypeResource::GOLD), 100);
    EXPECT_FALSE(merge->UiItemDetail->IsOpen());
    EXPECT_FALSE(merge->ObjFail->ActiveSelf());
}

// The rate is 1, so a roll that still happened would show: three rares would go and 50 gold would
// be paid.
TEST_F(MergeTest, LeavingDuringTheWaitRollsPaysAndRemovesNothing) {
    GiveItems();
    SetBalance(TypeResource::GOLD, 100);
    UIMergeController* merge = Open(Table(1.0f));
    ChooseRares(*merge);
    ASSERT_TRUE(Driver->Click("BtnMerge"));
    StepSeconds(1.0f);
    UIMergeController::Close();
    // Time runs on after the close, to catch a wait that outlives its screen.
    StepSeconds(2.0f);
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 7u);
    EXPECT_EQ(Balance(TypeResource::GOLD), 100);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(MergeTest, TheShippedMergeTableLoadsAndATableMissingARarityIsRefused) {
    EXPECT_TRUE(Engine::Assets::Load<MergeDataSO>(MergeDataSO::ASSET_NAME));
    MergeDataSO bad;
    bad.MergeInfos = {{ItemRarity::Common, 1.5f, 0, 0}};
    Engine::ValidationReport report("merge.json");
    Validate(bad, report);
    EXPECT_EQ(report.Errors().size(), 5u);  // the rate, and no row for four rarities
}
