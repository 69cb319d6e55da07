// The rune tab: opened on its own from its registered template, the slots open and locked by level, the
// unsorted padded grid, equipping and unequipping through the detail popup, the full-slots label fading out,
// the detail's skill cards and property lines, the stats popup and the new-rune dot.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/skill/UISkillDetail.h"
#include "game/main/base/UIProperty.h"
#include "game/main/rune/RuneScreenTemplate.h"
#include "tests/game/main/rune/RuneFixture.h"

using namespace RuneTest;
using Vantor::Notification::NotificationMN;
using Vantor::Notification::TypeNotification;
using Vantor::Rune::RuneScreenTemplate;
using Vantor::Rune::UIRuneSlot;

namespace {

class RuneScreenTest : public RuneFixture {
protected:
    // The template has to be registered before a test opens the tab, and the tweens installed for
    // the error label to fade. The driver comes last because it works on the app that the base
    // setup creates.
    void SetUp() override {
        RuneFixture::SetUp();
        Engine::Canvas::SetScreenSize({0, 0});
        RuneScreenTemplate::Register();
        Engine::Tweens::Install(*App);
        _driver = std::make_unique<Engine::UiTestDriver>(*App);
    }
    // Runs against the order of setup: the panel closes and the driver is released while the app
    // still exists, and the base goes last. The template registration and the input state are
    // global, so they are undone here for the next test.
    void TearDown() override {
        UIRuneController::Close();
        _driver.reset();
        Engine::Input::Reset();
        Core::UI::PanelTemplates::Unregister("UIRuneController");
        RuneFixture::TearDown();
    }
    // The logged-in player at `level` owning runes of the given definitions, the tab open on its first frames.
    UIRuneController& Open(int level, const std::vector<std::string>& ids) {
        LogIn(level);
        // Init loads the lists from the stored records, so it runs before the grant. The runes are
        // granted before the tab opens, which means the grid is built with them, in the order of
        // the ids.
        UIRuneController::Init();
        std::vector<RuneItem> runes;
        for (const std::string& id : ids) runes.emplace_back(id, 0);
        UIRuneController::GainInventoryItems(runes);
        UIRuneController::Open();
        _driver->Step(2);
        return *UIRuneController::Instance().Get();
    }
    // Sums up each slot in one word: "lock 5" for a slot that opens at level 5, the rune's id for
    // a filled one, "-" for an open empty one. The lock is tested first, so a locked slot never
    // reads as empty.
    static std::vector<std::string> Shown(const std::vector<Engine::Ref<UIRuneSlot>>& slots) {
        std::vector<std::string> ids;
        for (const auto& slot : slots)
            ids.push_back(slot->IsLocked() ? "lock " + slot->TxtLevelRequired->Content : slot->Rune() ? slot->Rune()->Id : "-");
        return ids;
    }
    // Taps the middle of a widget, as a player would.
    bool ClickNode(Engine::Node& node) {
        // The layout is refreshed before the rectangle is read, or the tap could land where the
        // widget used to be. True means that the tap was sent, not that anything reacted, and that
        // is why tapping an empty slot also returns true.
        if (!node.ActiveInHierarchy()) return false;
        Engine::UiSystem::Layout(App->GetRuntime());
        _driver->ClickAt(Engine::NodeRect(node).Center());
        return true;
    }
    // Taps the grid cell (row-major) and the detail's equip button.
    void EquipCell(UIRuneController& screen, int row, int cell) {
        // The grid hands out views by row, and the cell is then an index within that row. The
        // frame after the first tap lets the detail open before its button is pressed. Whether the
        // rune was really equipped is left to the caller, since a refusal also passes through
        // here.
        auto* view = screen.UiInventory->GetCellView(row);
        ASSERT_TRUE(view);
        ASSERT_TRUE(ClickNode(view->UIElements[size_t(cell)]->GetNode()));
        _driver->Step();
        ASSERT_TRUE(screen.UiRuneDetail->IsOpen());
        ASSERT_TRUE(_driver->Click("BtnEquip"));
        _driver->Step();
    }
    std::unique_ptr<Engine::UiTestDriver> _driver;
};

}  // namespace

TEST_F(RuneScreenTest, SlotsShowTheirLocksWithTheLevelThatOpensThem) {
    auto& screen = Open(4, {});
    ASSERT_EQ(screen.Slots.size(), 4u);
    // Level 4 has reached just the first row, which opens two slots. The third slot belongs to the
    // row at level 5 and the fourth to the row at level 10.
    EXPECT_EQ(Shown(screen.Slots), (std::vector<std::string>{"-", "-", "lock 5", "lock 10"}));

    SetLevel(10);
    // The open screen is set up again by hand after the level change, and the locks are read from
    // the new level.
    screen.SetUp();
    EXPECT_EQ(Shown(screen.Slots), (std::vector<std::string>{"-", "-", "-", "-"}));
}

TEST_F(RuneScreenTest, TheGridKeepsTheOrderOfGainAndIsPaddedToTheDefaultCells) {
    auto& screen = Open(1, {"dragon", "might", "fury", "might"});
    const auto& items = screen.UiInventory->Items();
    ASSERT_EQ(items.size(), 25u);  // 21 cells in whole rows of five
    std::vector<std::string> head;
    // Padding cells are null entries in the item list, so each one is checked before its id is
    // read.
    for (size_t i = 0; i < 5; ++i) head.push_back(items[i] ? items[i]->Id : "-");
    EXPECT_EQ(head, (std::vector<std::string>{"dragon", "might", "fury", "might", "-"}));
    EXPECT_EQ(screen.UiInventory->GetCellView(0)->UIElements[2]->Rune()->Id, "fury");
    // A padding cell still has a view, but its background is switched off.
    EXPECT_FALSE(screen.UiInventory->GetCellView(0)->UIElements[4]->ImgBg->GetNode().ActiveSelf());

    // Thirty runes exceed the 25 padded cells and already fill six rows of five, so the view adds
    // nothing.
    UIRuneController::InventoryRunes.assign(30, RuneItem("might", 0));
    EXPECT_EQ(UIRuneController::InventoryView().size(), 30u);
}

TEST_F(RuneScreenTest, EquippingFillsTheNextSlotAndAFullRowShowsTheFadingLabel) {
    auto& screen = Open(4, {"might", "vigor", "fury"});
    EXPECT_EQ(screen.TxtErrorEquip->Color.a, 0.0f);
    EquipCell(screen, 0, 1);  // vigor
    EXPECT_FALSE(screen.UiRuneDetail->IsOpen());
    // The grid closes up after vigor leaves, from might, vigor, fury to might, fury, so the same
    // cell now holds another rune.
    EquipCell(screen, 0, 1);  // fury, now second in the grid
    EXPECT_EQ(Shown(screen.Slots), (std::vector<std::string>{"vigor", "fury", "lock 5", "lock 10"}));
    EXPECT_EQ(screen.UiInventory->Items()[0]->Id, "might");
    // Vigor brings health 30 and damage 2, and fury adds its percentage of health, which is not
    // merged with the flat value.
    ASSERT_EQ(UIRuneController::RunesProperties.size(), 3u);

    EquipCell(screen, 0, 0);  // might: both open slots are full
    // A refused equip keeps the popup open, where a successful one closes it, and might stays in
    // the inventory.
    EXPECT_TRUE(screen.UiRuneDetail->IsOpen());
    EXPECT_GT(screen.TxtErrorEquip->Color.a, 0.99f);  // shown at full opacity a frame ago
    EXPECT_EQ(UIRuneController::InventoryRunes.size(), 1u);
    // Fifty steps of 0.1 advance the clock by 5, where the label must be partly faded. The sixty
    // steps below bring the total to 11, past the end of the fade, with alpha exactly 0.
    for (int i = 0; i < 50; ++i) App->Step(0.1f);  // half the fade
    EXPECT_GT(screen.TxtErrorEquip->Color.a, 0.0f);
    EXPECT_LT(screen.TxtErrorEquip->Color.a, 1.0f);
    for (int i = 0; i < 60; ++i) App->Step(0.1f);
    EXPECT_EQ(screen.TxtErrorEquip->Color.a, 0.0f);
}

TEST_F(RuneScreenTest, UnequippingTheFirstSlotMovesTheOthersUp) {
    auto& screen = Open(10, {"might", "vigor", "fury"});
    // The first cell is used each time because the remaining runes move up after every equip, so
    // the runes are equipped in the order they were gained.
    for (int i = 0; i < 3; ++i) EquipCell(screen, 0, 0);
    EXPECT_EQ(Shown(screen.Slots), (std::vector<std::string>{"might", "vigor", "fury", "-"}));

    ASSERT_TRUE(ClickNode(screen.Slots[0]->GetNode()));
    _driver->Step();
    ASSERT_TRUE(screen.UiRuneDetail->IsOpen());
    // An equipped rune opens the same detail popup as one from the grid, but with the equip button
    // hidden.
    EXPECT_FALSE(screen.UiRuneDetail->BtnEquip->GetNode().ActiveSelf());
    ASSERT_TRUE(_driver->Click("BtnUnEquip"));
    _driver->Step();
    EXPECT_FALSE(screen.UiRuneDetail->IsOpen());
    EXPECT_EQ(Shown(screen.Slots), (std::vector<std::string>{"vigor", "fury", "-", "-"}));
    // All three runes were equipped, so the inventory was empty and the returned rune is its first
    // item.
    EXPECT_EQ(screen.UiInventory->Items()[0]->Id, "might");

    // Empty slots and cells open nothing.
    ASSERT_TRUE(ClickNode(screen.Slots[3]->GetNode()));
    // The inventory holds one rune at this point, so the fourth cell of the first row is padding.
    ASSERT_TRUE(ClickNode(screen.UiInventory->GetCellView(0)->UIElements[3]->GetNode()));
    _driver->Step();
    EXPECT_FALSE(screen.UiRuneDetail->IsOpen());
}

TEST_F(RuneScreenTest, TheDetailShowsSkillCardsForASkillRuneAndLinesForAPropertyRune) {
    auto& screen = Open(1, {"storm", "vigor"});
    auto& detail = *screen.UiRuneDetail.Get();
    ASSERT_TRUE(ClickNode(screen.UiInventory->GetCellView(0)->UIElements[0]->GetNode()));
    _driver->Step();
    EXPECT_EQ(detail.TxtName->Content, "Storm");
    EXPECT_EQ(detail.TxtRarity->Content, "Epic");
    std::vector<Vantor::Skill::UISkillDetail*> cards;
    detail.UiSkillDetailsContainer->GetBehavioursInChildren(cards);
    // Storm names two skills, one of them at level 0, and both get a card. The first card is the
    // skill listed first in the table.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->Skill, (Vantor::Skill::SkillBuffer{Vantor::Skill::TypeSkill::SkillLightningRandom, 1}));
    EXPECT_FALSE(cards[0]->TxtName->Content.empty());
    size_t lines = 0;
    // Lines are spread over several columns, so they are summed before the check that a skill rune
    // has none.
    for (auto& column : detail.UIPropertiesContainer) lines += column->ChildCount();
    EXPECT_EQ(lines, 0u);

    detail.Close();
    ASSERT_TRUE(ClickNode(screen.UiInventory->GetCellView(0)->UIElements[1]->GetNode()));
    _driver->Step(2);  // the old cards are gone at the end of the frame
    EXPECT_EQ(detail.UiSkillDetailsContainer->ChildCount(), 0u);
    EXPECT_EQ(detail.UIPropertiesContainer[0]->ChildCount(), 1u);  // health, then damage in the other column
    EXPECT_EQ(detail.UIPropertiesContainer[1]->ChildCount(), 1u);
}

TEST_F(RuneScreenTest, OpeningClearsTheNewRuneDotAndTheStatsButtonShowsTheTotals) {
    auto& screen = Open(4, {"might", "vigor"});
    // The grant inside Open lights the dot and opening the tab clears it, so this holds only
    // because the grant comes first.
    EXPECT_FALSE(NotificationMN::IsActive(TypeNotification::NewRune));
    // Might goes in first and vigor then moves into the same cell. Level 4 has two open slots, so
    // both fit.
    EquipCell(screen, 0, 0);
    EquipCell(screen, 0, 0);
    ASSERT_TRUE(_driver->Click("BtnInfo"));
    _driver->Step();
    ASSERT_TRUE(screen.UiPropertiesDetail->IsOpen());
    size_t lines = 0;
    for (auto& column : screen.UiPropertiesDetail->UIPropertiesContainer) lines += column->ChildCount();
    // The two runes carry three property entries, but the damage of both is merged into one line.
    EXPECT_EQ(lines, 2u);  // damage 7 and health 30

    screen.ClosePanel();
    _driver->Step();
    EXPECT_FALSE(UIRuneController::IsOpen());
}
