// The equipment screen in the game's real window: tapping an inventory item and its Equip button dresses the
// hero preview, which shows in the saved frame.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTestDriver.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "platform/rig/CharacterRig.h"
#include "tests/e2e/WindowInput.h"

using namespace Engine;
using Inventory::Data::Item;
using Vantor::Equipment::EquipmentScreenTemplate;
using Vantor::Equipment::UIEquipmentController;

TEST(EquipmentWindow, EquippingAnItemChangesTheHeroPreview) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    Platform::Rig::CharacterRig::InstallDrawing(app);
    WindowTest::LoadCatalogue(WindowTest::SWORD_AND_PLATE);
    // No backend here: the records stay in memory (their writes are logged as refused).
    UIEquipmentController::InitState();
    UIEquipmentController::GainInventoryItems({Item("plate")});
    UIEquipmentController* screen = EquipmentScreenTemplate::Create(app.GetRuntime());
    screen->OpenPanel();
    UiTestDriver driver(app);
    driver.Step(3);
    auto before = WindowTest::SavedFrame(app, "vantor_equipment_before");
    EXPECT_EQ(screen->TxtHp->Content, "0");

    ASSERT_TRUE(driver.Click("Cell0"));
    driver.Step();
    ASSERT_TRUE(screen->UiItemDetail->IsOpen());
    ASSERT_TRUE(driver.Click("BtnEquip"));
    driver.Step(3);
    auto after = WindowTest::SavedFrame(app, "vantor_equipment_after");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(screen->TxtHp->Content, "100");
    EXPECT_EQ(screen->Slots[Inventory::Enums::ItemType::Armor]->Item()->Id, "plate");

    // The armour shows on the hero's body in the upper middle of the screen, where nothing else changes.
    EXPECT_NE(screen->Character->Appearance().Look(Platform::Rig::RigLayer::Armor), Platform::Rig::RigAppearance::EMPTY);
    const int w = app.Width(), h = app.Height();
    int changed = 0;
    for (int y = 0; y < h / 2; ++y)
        for (int x = w / 2 - 60; x < w / 2 + 60; ++x) changed += before->PixelAt(x, y) != after->PixelAt(x, y);
    EXPECT_GT(changed, 200);

    UIEquipmentController::EquipmentItems.clear();
    UIEquipmentController::InventoryItems.clear();
    UIEquipmentController::EquipmentProperties.clear();
    Inventory::ItemCollection::ResetForTests();
    Input::Reset();
}
