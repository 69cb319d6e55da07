// The equipment screen: the sorted, padded inventory, equipping and unequipping through the detail popup,
// the show toggles against the preview, the totals, the stats popup, the stat line and the tutorial steps.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiTestDriver.h"
#include "game/main/base/UIProperty.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"
#include "tests/game/main/equipment/EquipmentFixture.h"

using namespace EquipmentTest;
using Engine::LogCapture;
using Inventory::Data::Property;
using Inventory::Enums::ItemType;
using Inventory::Enums::PropertyId;
using Platform::Rig::RigAppearance;
using Platform::Rig::RigLayer;
using Vantor::Equipment::EquipmentScreenTemplate;
using Vantor::Equipment::UIItemEquipmentControl;
using Vantor::Tutorial::TypeTutorial;
using Vantor::Tutorial::UITutorialController;

namespace {

// Adds a driver for clicks and frames, and the tutorial overlay, to the logged-in player and
// catalogue of the base.
class EquipmentScreenTest : public EquipmentFixture {
protected:
    void SetUp() override {
        // The base comes first because the driver below needs a running App.
        EquipmentFixture::SetUp();
        // The size is set through the class, not through one canvas, so a fixed value here keeps
        // an earlier test's size out.
        Engine::Canvas::SetScreenSize({0, 0});
        _driver = std::make_unique<Engine::UiTestDriver>(*App);
        Vantor::Tutorial::TutorialOverlayTemplate::Register();
    }
    void TearDown() override {
        // The driver was built on App, so it goes before the base takes the application down.
        _driver.reset();
        // Input is shared between tests; without the reset a press could carry over into the next
        // one.
        Engine::Input::Reset();
        EquipmentFixture::TearDown();
    }
    // The logged-in player's state loaded and the screen open on its first frames.
    UIEquipmentController* OpenScreen(const std::vector<Item>& inventory = {}) {
        UIEquipmentController::InitState();
        // Items are gained after the state is loaded and before the screen is created, so they add
        // to the stored inventory and are there when the grid is first filled. Callers log in
        // before this.
        if (!inventory.empty()) UIEquipmentController::GainInventoryItems(inventory);
        UIEquipmentController* screen = EquipmentScreenTemplate::Create(App->GetRuntime());
        screen->OpenPanel();
        _driver->Step(2);
        return screen;
    }
    static std::vector<std::string> Shown(const std::vector<std::optional<Item>>& list) {
        std::vector<std::string> ids;
        // An entry without an item is written as "-", which makes padding visible in the
        // comparison.
        for (const auto& entry : list) ids.push_back(entry ? entry->Id : "-");
        return ids;
    }
    std::unique_ptr<Engine::UiTestDriver> _driver;
};

}  // namespace

TEST_F(EquipmentScreenTest, TheInventoryIsSortedByRarityThenNameAndPaddedToTheDefaultCells) {
    // The list is filled directly, in an order that already differs from the sorted one, and no
    // login is needed for the sort.
    UIEquipmentController::InventoryItems = {Item("helm_b"), Item("sword"), Item("plate"), Item("helm_a"), Item("cap")};
    auto list = UIEquipmentController::SortedInventory();
    ASSERT_EQ(list.size(), 20u);
    const auto shown = Shown(list);
    std::vector<std::string> head(shown.begin(), shown.begin() + 6);
    // The plate has the highest rarity, 5. The two helmets share rarity 2, so their names A and B
    // decide, against the order they were added in. Cap and Sword share rarity 0 and also go by
    // name. Five items leave 15 of the 20 default cells empty, beginning with the sixth.
    EXPECT_EQ(head, (std::vector<std::string>{"plate", "helm_a", "helm_b", "cap", "sword", "-"}));
    EXPECT_EQ(shown.back(), "-");

    UIEquipmentController::InventoryItems.clear();
    // Even numbers make caps and odd ones swords: 13 caps and 12 swords, more than the default 20
    // cells, so no padding is added.
    for (int i = 0; i < 25; ++i) UIEquipmentController::InventoryItems.emplace_back(i % 2 ? "sword" : "cap");
    list = UIEquipmentController::SortedInventory();
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(list[0]->UniqueId, UIEquipmentController::InventoryItems[0].UniqueId);  // equal items keep gain order
    // The caps take places 0 to 12 in gain order, so place 12 holds the one gained last, at index
    // 24. The swords follow, up to place 24.
    EXPECT_EQ(list[12]->UniqueId, UIEquipmentController::InventoryItems[24].UniqueId);
    EXPECT_TRUE(list[24].has_value());
}

TEST_F(EquipmentScreenTest, EquippingFromTheGridDressesThePreviewAndTogglesHideWithoutLosingStats) {
    LogIn();
    UITutorialController::TutorialsDone = {TypeTutorial::Inventory};  // no tutorial step over the screen
    auto* screen = OpenScreen({Item("helm_b")});
    auto* rig = screen->Character.Get();
    EXPECT_EQ(screen->TxtAttack->Content, "10");
    // The cap also carries 10% health, but the label shows just the flat 20.
    EXPECT_EQ(screen->TxtHp->Content, "20");
    EXPECT_EQ(screen->Slots[ItemType::Helmet]->Item()->Id, "cap");
    EXPECT_TRUE(screen->Slots[ItemType::Armor]->IsEmptyShown());
    // The look is compared with the one derived from the item's id, so the test does not depend on
    // a look number.
    const int capLook = rig->Appearance().Look(RigLayer::Helmet);
    EXPECT_EQ(capLook, Platform::Rig::CharacterRig::LookOfKey(RigLayer::Helmet, "cap"));

    // An empty cell and an empty slot do nothing.
    auto* emptyCell = screen->UiInventory->GetCellView(0)->UIElements[1].Get();
    // The inventory holds one item, so the second cell of the first row is padding.
    emptyCell->OnClick(*emptyCell);
    screen->Slots[ItemType::Armor]->OnClick(*screen->Slots[ItemType::Armor].Get());
    EXPECT_FALSE(screen->UiItemDetail->IsOpen());

    // The first cell opens the detail to equip; equipping swaps the helmet.
    auto* cell = screen->UiInventory->GetCellView(0)->UIElements[0].Get();
    cell->OnClick(*cell);
    ASSERT_TRUE(screen->UiItemDetail->IsOpen());
    EXPECT_TRUE(screen->UiItemDetail->BtnEquip->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->UiItemDetail->BtnUnEquip->GetNode().ActiveSelf());
    EXPECT_EQ(screen->UiItemDetail->TxtName->Content, "B");
    EXPECT_EQ(screen->UiItemDetail->TxtRarity->Content, "Rare");
    // This click goes through the driver by button name, so the whole path from button to equip
    // runs, including the closing of the popup.
    ASSERT_TRUE(_driver->Click("BtnEquip"));
    EXPECT_FALSE(screen->UiItemDetail->IsOpen());
    EXPECT_EQ(screen->Slots[ItemType::Helmet]->Item()->Id, "helm_b");
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Helmet), Platform::Rig::CharacterRig::LookOfKey(RigLayer::Helmet, "helm_b"));
    // The helmet's 40 replaces the cap's 20; a total of 60 would mean the cap was still counted.
    EXPECT_EQ(screen->TxtHp->Content, "40");
    // The cap has gone back to the inventory and takes the cell the helmet left, which also shows
    // that the grid was bound again after the swap.
    EXPECT_EQ(screen->UiInventory->GetCellView(0)->UIElements[0]->Item()->Id, "cap");

    // Switching the helmet off takes it off the preview only.
    screen->TglShows[ItemType::Helmet]->SetIsOn(false);
    // EMPTY is the look of a layer with nothing on it, and the two checks after it show that the
    // item and its health are untouched.
    EXPECT_EQ(rig->Appearance().Look(RigLayer::Helmet), RigAppearance::EMPTY);
    EXPECT_EQ(screen->Slots[ItemType::Helmet]->Item()->Id, "helm_b");
    EXPECT_EQ(screen->TxtHp->Content, "40");
    // The record names the type by text and holds just the type that was switched, not a full
    // list.
    EXPECT_EQ(PlayFabMN::GetJsonUserData(UIEquipmentController::KEY_SHOW_EQUIPMENT_ITEMS), R"({"Helmet":false})");

    // The weapon's slot shows it for information only; another slot offers to unequip.
    screen->Slots[ItemType::Weapon]->OnClick(*screen->Slots[ItemType::Weapon].Get());
    EXPECT_TRUE(screen->UiItemDetail->IsOpen());
    // The popup is open but offers no unequip button for a weapon.
    EXPECT_FALSE(screen->UiItemDetail->BtnUnEquip->GetNode().ActiveSelf());
    // The popup is still open for the weapon, so this click must switch it to the helmet and bring
    // the unequip button up before the driver can press it.
    screen->Slots[ItemType::Helmet]->OnClick(*screen->Slots[ItemType::Helmet].Get());
    ASSERT_TRUE(_driver->Click("BtnUnEquip"));
    EXPECT_TRUE(screen->Slots[ItemType::Helmet]->IsEmptyShown());
    // The sword is all that is left on, and it has no health property.
    EXPECT_EQ(screen->TxtHp->Content, "0");
    EXPECT_EQ(Ids(UIEquipmentController::EquipmentItems), (std::vector<std::string>{"sword"}));
    // The cap came back with the swap and the helmet with the unequip, so the cap stands first.
    // The wait is for the backend's own copy, not for the local cache.
    ASSERT_TRUE(StepUntil([&] { return Ids(StoredItems(UIEquipmentController::KEY_INVENTORY_ITEMS)) ==
                                       std::vector<std::string>{"cap", "helm_b"}; }));
}

TEST_F(EquipmentScreenTest, TheStatsPopupListsTheTotalsByStatAndTheTutorialRunsItsThreeSteps) {
    LogIn();
    LogCapture log;
    using Vantor::Notification::NotificationMN;
    using Vantor::Notification::TypeNotification;
    // The dot is raised before the screen opens, or its being down later would prove nothing.
    NotificationMN::Set(TypeNotification::NewEquipment, true);
    auto* screen = OpenScreen();
    // The step's spotlight and hand, and the step the overlay shows.
    auto expectStep = [&](TypeTutorial step, Engine::Node* highlight, Engine::Node* hand) {
        SCOPED_TRACE(static_cast<int>(step));
        // A failed ASSERT leaves this lambda, not the test, so the trace above tells which step
        // the later failures belong to.
        ASSERT_TRUE(UITutorialController::IsOpen());
        const auto& shown = UITutorialController::Instance()->Shown();
        EXPECT_EQ(shown.TypeTutorial, step);
        // The spotlight is held as a rect transform and the hand as a node, so the two are
        // compared by different means. A null hand means the step points at nothing.
        EXPECT_EQ(shown.HighLight.Get(), highlight->GetBehaviour<Engine::RectTransform>());
        EXPECT_EQ(shown.TargetHand.Get(), hand);
        EXPECT_EQ(shown.Description, Vantor::Tutorial::TutorialSteps::Step(step).Text);
    };
    expectStep(TypeTutorial::Inventory, &screen->UiInventory->GetNode(), nullptr);
    EXPECT_FALSE(NotificationMN::IsActive(TypeNotification::NewEquipment)) << "opening the screen clears the dot";
    auto* cell = screen->UiInventory->GetCellView(0)->UIElements[0].Get();
    // Nothing was gained, so the grid has no item to click, and the first step has to be finished
    // through a worn item's slot.
    EXPECT_TRUE(cell->IsEmptyShown());
    // The slot opens the detail for the cap. Once that popup has been closed and two frames have
    // run, the second step is the one on show.
    screen->Slots[ItemType::Helmet]->OnClick(*screen->Slots[ItemType::Helmet].Get());
    _driver->Step();
    ASSERT_TRUE(_driver->Click("BtnCloseDetail"));
    _driver->Step(2);
    expectStep(TypeTutorial::Equipment, screen->SlotsContainer.Get(), &screen->BtnOpenPropertiesDetail->GetNode());

    ASSERT_TRUE(_driver->Click("BtnInfo"));
    ASSERT_TRUE(screen->UiPropertiesDetail->IsOpen());
    // Damage (1) before HealthMax (15), the percentage with its sign; names in white.
    std::vector<std::string> lines;
    // Lines are gathered column by column and, within a column, from the first child down, so the
    // order checked is that of the filled containers.
    for (auto& column : screen->UiPropertiesDetail->UIPropertiesContainer)
        for (size_t i = 0; i < column->ChildCount(); ++i) {
            auto* line = column->Child(i)->GetBehaviour<Vantor::MainBase::UIProperty>();
            lines.push_back(line->TxtNameProperty->Content + " " + line->TxtValueProperty->Content);
            EXPECT_EQ(line->TxtNameProperty->Color, glm::vec4(1, 1, 1, 1));
        }
    // The catalogue gives the cap its flat health before its percentage, yet the popup lists 10%
    // before 20. The two are not merged, as they are different kinds.
    EXPECT_EQ(lines, (std::vector<std::string>{"Damage 10", "HealthMax 10%", "HealthMax 20"}));
    ASSERT_TRUE(_driver->Click("BtnCloseStats"));
    _driver->Step(2);
    // Closing the stats popup ends the second step and brings up the one that points at the merge
    // button.
    expectStep(TypeTutorial::GoMerge, &screen->BtnMerge->GetNode(), nullptr);
    screen->ClosePanel();
    EXPECT_FALSE(UITutorialController::IsOpen()) << "leaving the screen closes the last step";
    // A frame runs before the list of finished tutorials is read, after the close has ended the
    // last step.
    _driver->Step();
    EXPECT_EQ(UITutorialController::TutorialsDone,
              (std::vector<TypeTutorial>{TypeTutorial::Inventory, TypeTutorial::Equipment, TypeTutorial::GoMerge}));
}

TEST_F(EquipmentScreenTest, AStatLineAddsThePercentSignOnlyWhereItIsMissing) {
    Property summed(PropertyId::HealthMax, "10%");
    summed.Add(5);  // a summed percentage writes its value back without the sign
    const std::pair<Property, std::string> cases[] = {
        {Property(PropertyId::HealthMax, "10%"), "10%"},
        {summed, "15%"},
        {Property(PropertyId::Damage, "7"), "7"},
        {Property(PropertyId::Damage, "5-12/Fire"), "5-12/Fire"},
    };
    // "10%" must not become "10%%", the summed 10 + 5 gets its sign back, and a flat number gets
    // none. A damage text that is more than a number passes through unchanged.
    for (const auto& [property, text] : cases) EXPECT_EQ(Vantor::MainBase::UIProperty::ValueText(property), text);
}

TEST_F(EquipmentScreenTest, WithoutDamageTheAttackLabelReadsZero) {
    LogIn();
    // Written before the state is loaded, so the player starts with this helmet and not with the
    // starting items. Its single property is neither damage nor health.
    PlayFabMN::SetUserData(UIEquipmentController::KEY_EQUIPMENT_ITEMS, std::vector<Item>{Item("helm_a")});
    auto* screen = OpenScreen();
    EXPECT_EQ(screen->TxtAttack->Content, "0");
    EXPECT_EQ(screen->TxtHp->Content, "0");
}

TEST_F(EquipmentScreenTest, SlotIconsAreCellsOfTheGeneratedIconsAtlas) {
    // The fixture has already installed its own catalogue, so that one is dropped first. It has to
    // happen before the screen opens, since the starting cap is taken from the catalogue.
    Inventory::ItemCollection::ResetForTests();
    Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(R"({
      "StartItemDatas": ["cap"],
      "ItemTypes": {"Helmet": "type_helmet"},
      "IconCollection": [{"Id": "i_cap", "Sprite": "icon_helmet_common"}],
      "Items": [{"Id": "cap", "Name": "Cap", "Rarity": 0, "Type": 9, "IconId": "i_cap"}]
    })", "icon catalogue"));
    LogIn();
    auto* screen = OpenScreen();
    auto* icon = screen->Slots[ItemType::Helmet]->CurrentIcon();
    ASSERT_NE(icon, nullptr);
    // The two icons take different routes: the item's goes from IconId i_cap through
    // IconCollection to its sprite, the type's from ItemTypes by the name Helmet.
    for (const auto& [image, cell] : {std::pair{icon->ImgItemIcon.Get(), "icon_helmet_common"},
                                      std::pair{icon->ImgTypeIcon.Get(), "type_helmet"}}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Cell, cell);
        Engine::Sprite sprite;
        // A matching cell name alone could still point at nothing; resolving it shows that the
        // atlas really has that cell.
        EXPECT_TRUE(Engine::UiSprites::Resolve(image->Sprite, image->Cell, sprite)) << cell;
    }
}
