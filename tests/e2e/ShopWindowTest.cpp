// The shop in the game's real window: a chest is tapped, confirmed and paid, and its items land in the
// inventory; the popup shows in the saved frame while it is open.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/mn/GameResourcesMN.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/shop/ShopScreenTemplate.h"
#include "game/main/shop/UIShopController.h"
#include "tests/e2e/WindowInput.h"

using namespace Engine;
using Vantor::Equipment::UIEquipmentController;
using namespace Vantor::Shop;

TEST(ShopWindow, BuyingAChestPaysAndFillsTheInventory) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    Tweens::Install(app);
    WindowTest::LoadCatalogue(WindowTest::SWORD_ONLY);
    // No backend here: resources and records stay in memory (their writes are logged as refused).
    auto resources = std::make_shared<Core::GameResources::GameResourcesData>();
    Core::GameResources::GameResourceInfo gold;
    gold.Name = gold.Key = "GOLD";
    resources->GameResourceInfos = {gold};
    app.GetRuntime().Instantiate("Resources", [resources](Node& n) {
        n.AddBehaviour<Core::GameResources::GameResourcesMN>()->Data = resources;
        n.AddBehaviour<Vantor::Main::VantorResourcesMN>(resources);
    });
    UiTestDriver driver(app);
    driver.Step(2);
    Core::GameResources::GameResourcesMN::GetGameResourceInfo("GOLD")->Set(150);

    auto table = std::make_shared<ShopDataSO>();
    ItemShopData chest;
    chest.Id = "chest";
    chest.Price = 100;
    chest.Info.TypeItemSell = TypeItemSell::ChestEquipment;
    chest.Info.QuantitySell = 2;
    chest.Info.Icon = "shop_chest_big";
    chest.Info.ChestEquipmentDropRates = {{Inventory::Enums::ItemRarity::Common, 1}};
    table->ItemShopsData = {chest};
    ShopScreenTemplate::Register(table);
    UIShopController::Open();
    driver.Step(3);
    auto before = WindowTest::SavedFrame(app, "vantor_shop_before");

    ASSERT_TRUE(driver.Click("Offer_chest"));
    driver.Step(2);
    ASSERT_TRUE(UIShopController::Instance()->UiConfirmBuy->IsOpen());
    auto confirm = WindowTest::SavedFrame(app, "vantor_shop_confirm");
    ASSERT_TRUE(driver.Click("BtnConfirm"));
    driver.Step(2);
    EXPECT_FALSE(UIShopController::Instance()->UiConfirmBuy->IsOpen());
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 2u);
    EXPECT_EQ(Vantor::Main::VantorResourcesMN::Gold(), 50);

    // The popup darkens and covers the middle of the screen while it is open.
    ASSERT_TRUE(before && confirm);
    const int w = app.Width(), h = app.Height();
    int changed = 0;
    for (int y = h / 2 - 80; y < h / 2 + 80; ++y)
        for (int x = w / 2 - 80; x < w / 2 + 80; ++x) changed += before->PixelAt(x, y) != confirm->PixelAt(x, y);
    EXPECT_GT(changed, 2000);

    UIShopController::Close();
    UIEquipmentController::InventoryItems.clear();
    Inventory::ItemCollection::ResetForTests();
    Input::Reset();
}
