// A chest opening in the game's real window: the chest over its backdrop, then the gold burst of a
// legendary item with the items shown, and after the tap the screen clear again.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/reward/RewardVfxTemplates.h"
#include "engine/ui/Toggle.h"
#include "game/main/hub/UIBotController.h"
#include "tests/e2e/WindowInput.h"

using namespace Engine;
using Inventory::Enums::ItemRarity;
using Vantor::Equipment::UIEquipmentController;
using namespace Vantor::Shop;

namespace {

class Screen : public Behaviour {};

// Pixels in the middle band of the frame that are gold: the high-item burst.
int GoldPixels(const Texture& frame, int w, int h) {
    int gold = 0;
    for (int y = h / 4; y < 3 * h / 4; ++y)
        for (int x = 0; x < w; ++x) {
            WindowTest::Rgb c = WindowTest::At(frame, x, y);
            gold += c.R > 200 && c.G > 150 && c.B < 90;
        }
    return gold;
}

}  // namespace

TEST(RewardRevealWindow, AChestBurstsShowsItsItemsAndClearsAfterTheTap) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    Tweens::Install(app);
    WindowTest::LoadCatalogue(WindowTest::SWORD_AND_PLATE);
    UIEquipmentController::InitState();  // no backend: the records stay in memory

    Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Canvas");
    Ui::CreateImage(*canvas, "Background", Canvas::REFERENCE_RESOLUTION, {0, 0}, {0.2f, 0.5f, 0.3f, 1})
        ->GetNode().GetBehaviour<RectTransform>()->Stretch();
    Node* shop = Ui::CreateRect(*canvas, "Shop", Canvas::REFERENCE_RESOLUTION);
    shop->GetBehaviour<RectTransform>()->Stretch();
    auto* screen = shop->AddBehaviour<Screen>();
    Toggle* tab = Ui::CreateToggle(*canvas, "TglEquipment", {80, 80}, {-150, -440});
    app.GetRuntime().Instantiate("TabBar", [&](Node& n) {
        n.AddBehaviour<Vantor::Main::UIBotController>()->_tglEquipment = Ref<Toggle>(tab);
    });

    UIVfxOpenChest* chest = UIVfxOpenChest::QuickSetUp(*screen, RewardVfxTemplates::Chest(), *shop,
                                                       RewardVfxTemplates::ItemSlot(), 3,
                                                       {{ItemRarity::Legendary, 1.0f}});
    ASSERT_NE(chest, nullptr);
    Ref<UIVfxOpenChest> ref(chest);
    UiTestDriver driver(app);
    driver.Step(2);
    auto closed = WindowTest::SavedFrame(app, "vantor_chest_closed");
    driver.Step(40);  // past the shake
    auto burst = WindowTest::SavedFrame(app, "vantor_chest_burst");
    ASSERT_TRUE(closed && burst);
    const int w = app.Width(), h = app.Height();
    EXPECT_LT(GoldPixels(*closed, w, h), 20);
    EXPECT_GT(GoldPixels(*burst, w, h), 200);
    EXPECT_EQ(UIEquipmentController::InventoryItems.size(), 3u);

    ASSERT_TRUE(driver.Click("BtnClose"));
    for (int i = 0; i < 240 && ref; ++i) driver.Step();
    EXPECT_FALSE(ref);
    driver.Step(2);
    auto after = WindowTest::SavedFrame(app, "vantor_chest_after");
    ASSERT_TRUE(after);
    // The backdrop is gone: the middle shows the screen's own green again.
    WindowTest::Rgb middle = WindowTest::At(*after, w / 2, h / 2);
    EXPECT_LT(middle.DistanceTo({51, 128, 77}), 30);

    Tweens::KillAll();
    UIEquipmentController::EquipmentItems.clear();
    UIEquipmentController::InventoryItems.clear();
    UIEquipmentController::EquipmentProperties.clear();
    Inventory::ItemCollection::ResetForTests();
    Input::Reset();
}
