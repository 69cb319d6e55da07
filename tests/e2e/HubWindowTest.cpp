// The hub in the game's real window: a new guest reaches home (map, boss, Play), clicks through every tab and
// back, and opens the settings; the saved frames show the screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/hub/MainController.h"
#include "game/main/tutorial/UITutorialController.h"
#include "game/scenes/AccountScenes.h"
#include "game/scenes/GameScenes.h"
#include "platform/rig/CharacterRig.h"
#include "tests/e2e/WindowInput.h"
#include "tests/support/BackendSandbox.h"

using namespace Engine;

namespace {

// Drives the hub through queued mouse clicks and waits by stepping the app at 60 frames a second,
// so input takes the same path as a player's. The app is a local of the test body and is gone
// before TearDown runs, while the sandbox member outlives both. TearDown resets static state that
// would otherwise carry over into the next test in the same program, and it also runs after a skip
// or a failed ASSERT.
class HubWindow : public ::testing::Test {
protected:
    void TearDown() override {
        Core::UI::PanelTemplates::Clear();
        Vantor::Main::MainController::UnInit();
        Vantor::Tutorial::UITutorialController::TutorialsDone.clear();
    }

    bool StepUntil(App& app, const std::function<bool()>& done) {
        return TestSupport::StepUntil([&app] { app.Step(1.0f / 60.0f); }, done, 3000);
    }
    // A left click on the middle of the widget, through the window's event queue.
    static bool Click(App& app, const std::string& path) {
        // False means the widget is missing or hidden. True means only that the click was sent,
        // not that the widget received it, so callers check the effect themselves. The path must
        // name a node with a RectTransform, which is used without a null check.
        Node* node = app.GetRuntime().Find(path);
        if (!node || !node->ActiveInHierarchy()) return false;
        glm::vec2 at = Canvas::CanvasToScreen(node->GetBehaviour<RectTransform>()->WorldRect().Center());
        WindowTest::Click(app, int(at.x), int(at.y));
        return true;
    }

    TestSupport::BackendSandbox _sandbox;
};

// Gives a default rect when the node or its RectTransform is missing, so callers that need the
// widget must check for it separately. A hidden node still gives its real rect.
UiRect RectOf(Runtime& runtime, const std::string& path) {
    Node* node = runtime.Find(path);
    return node && node->GetBehaviour<RectTransform>() ? node->GetBehaviour<RectTransform>()->WorldRect() : UiRect{};
}

// The Gear tab between the hub's bars: four rows of the inventory grid in view, every slot, show toggle and
// button on top where it stands (what a press there reaches), the totals clear of the grid.
void ExpectTheGearTabInView(Runtime& runtime) {
    const std::string screen = "UIEquipmentController/Panel/";
    const UiRect top = RectOf(runtime, "Canvas/TopBar"), bottom = RectOf(runtime, "Canvas/TabBar");
    // Canvas y grows upwards: the free area runs from the tab bar's Max.y to the top bar's Min.y,
    // and its width is the top bar's. Touching a bar is allowed. With bars ending at 100 and
    // starting at 900, a widget from 100 to 900 passes and one starting at 99 fails.
    auto between = [&](const UiRect& r) {
        return r.Min.x >= top.Min.x && r.Max.x <= top.Max.x && r.Min.y >= bottom.Max.y && r.Max.y <= top.Min.y;
    };
    Node* inventory = runtime.Find(screen + "Inventory");
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(inventory && inventory->GetBehaviour<ScrollView>());
    auto* grid = inventory->GetBehaviour<ScrollView>();
    const UiRect view = RectOf(runtime, screen + "Inventory");
    EXPECT_TRUE(between(view));
    int rowsInView = 0;
    for (size_t i = 0; i < grid->Content->GetNode().ChildCount(); ++i) {
        Node* row = grid->Content->GetNode().Child(i);
        const UiRect r = row->GetBehaviour<RectTransform>()->WorldRect();
        // A row counts when it is active and both its corners lie inside the view, so a row cut
        // off by the scroll edge adds nothing.
        rowsInView += row->ActiveInHierarchy() && view.Contains(r.Min) && view.Contains(r.Max);
    }
    EXPECT_GE(rowsInView, 4);

    std::vector<std::string> pressable{"BtnInfo", "BtnMerge"};
    // The names come from the template's own slot list, so a slot type added there is checked here
    // too. Each type adds two widgets, its slot and its show toggle.
    for (auto type : Vantor::Equipment::EquipmentScreenTemplate::SlotTypes()) {
        pressable.push_back("Slots/Slot" + std::string(Inventory::Enums::Name(type)));
        pressable.push_back("Slots/Tgl" + std::string(Inventory::Enums::Name(type)));
    }
    for (const std::string& name : pressable) {
        SCOPED_TRACE(name);
        Node* node = runtime.Find(screen + name);
        ASSERT_TRUE(node && node->ActiveInHierarchy());
        const UiRect r = RectOf(runtime, screen + name);
        EXPECT_TRUE(between(r));
        Node* hit = UiSystem::Raycast(runtime, r.Center());
        // The ray may hit a child of the widget, such as its label, which still counts as reaching
        // it. Anything else on top fails and is named in the message.
        EXPECT_TRUE(hit && (hit == node || hit->IsChildOf(*node))) << "covered by " << (hit ? hit->Name() : "nothing");
    }
    for (const char* total : {"TxtAttack", "TxtHp"}) {
        SCOPED_TRACE(total);
        const UiRect r = RectOf(runtime, screen + total);
        EXPECT_TRUE(between(r));
        // Only a vertical gap counts: the total must end below the grid or start above it.
        // Standing beside the grid would fail.
        EXPECT_TRUE(r.Min.y >= view.Max.y || r.Max.y <= view.Min.y) << "under the grid";
    }
}

}  // namespace

TEST_F(HubWindow, AGuestClicksThroughTheTabsAndOpensTheSettings) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    Platform::Rig::CharacterRig::InstallDrawing(app);
    UiSystem::Install(app);
    Tweens::Install(app);
    Vantor::Scenes::RegisterScenes(app.GetRuntime());
    app.GetRuntime().LoadSceneAsync(Vantor::Scenes::INIT);
    // A scene can be active while the loading overlay still covers it, so the waits below ask for
    // both before clicking. A panel that is not found counts as not yet down.
    auto overlayDown = [&] {
        Node* panel = app.GetRuntime().Find("Init/UILoadingMN/Panel");
        return panel && !panel->ActiveSelf();
    };
    ASSERT_TRUE(StepUntil(app, [&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::LOGIN) && overlayDown(); }));
    ASSERT_TRUE(Click(app, "Canvas/Login/BtnGuest"));
    ASSERT_TRUE(StepUntil(
        app, [&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::CREATE_PLAYER) && overlayDown(); }));
    // This player has finished the tutorial: no step covers the tabs (TutorialWindow shows a fresh one).
    std::vector<Vantor::Tutorial::TypeTutorial> done;
    // Relies on the tutorial values running from 0 without gaps. The list is stored after the
    // guest's login and before the click that leads to the hub.
    for (int i = 0; i < Vantor::Tutorial::TUTORIAL_STEP_COUNT; ++i) done.push_back(Vantor::Tutorial::TypeTutorial(i));
    Core::PlayFab::PlayFabMN::SetUserData(Vantor::Tutorial::UITutorialController::KEY_TUTORIAL_DONE, done);
    app.GetRuntime().Find("Canvas/InputPlayerName")->GetBehaviour<InputField>()->SetText("Dana");
    ASSERT_TRUE(Click(app, "Canvas/BtnCreatePlayer"));
    ASSERT_TRUE(StepUntil(app, [&] {
        // The Play button sits under its own root node, apart from the scene's canvas, so it is
        // awaited as well as the scene and the overlay.
        return app.GetRuntime().IsActiveScene(Vantor::Scenes::MAIN) && overlayDown() &&
               app.GetRuntime().Find("UIMainController/Panel/BtnPlay");
    }));
    for (int i = 0; i < 30; ++i) app.Step(1.0f / 60.0f);
    auto home = WindowTest::SavedFrame(app, "vantor_hub_home");
    ASSERT_TRUE(home);

    // The boss walks: a second later the picture where it stands has changed.
    for (int i = 0; i < 60; ++i) app.Step(1.0f / 60.0f);
    auto later = WindowTest::SavedFrame(app, "vantor_hub_home_later");
    ASSERT_TRUE(later);
    const int w = app.Width(), h = app.Height();
    int changed = 0;
    // Only the quarter of the frame just below the middle is compared, over the full width: with a
    // height of 800, rows 400 to 599.
    for (int y = h / 2; y < h * 3 / 4; ++y)
        for (int x = 0; x < w; ++x) changed += home->PixelAt(x, y) != later->PixelAt(x, y);
    EXPECT_GT(changed, 200);

    // Each tab is paired with the root node its screen must have. TglMain comes last because the
    // hub starts there: by then another tab is on, so the click really switches back.
    const std::pair<const char*, const char*> tabs[] = {{"TglShop", "UIShopController"},
                                                        {"TglEquipment", "UIEquipmentController"},
                                                        {"TglRune", "UIRuneController"},
                                                        {"TglLeaderboard", "UILeaderboardController"},
                                                        {"TglMain", "UIMainController"}};
    for (const auto& [tab, screen] : tabs) {
        ASSERT_TRUE(Click(app, std::string("Canvas/TabBar/") + tab)) << tab;
        app.Step(1.0f / 60.0f);
        EXPECT_TRUE(app.GetRuntime().Find(screen)) << tab;
        EXPECT_TRUE(app.GetRuntime().Find(std::string("Canvas/TabBar/") + tab)->GetBehaviour<Toggle>()->IsOn());
        if (std::string(tab) == "TglEquipment") {
            for (int i = 0; i < 5; ++i) app.Step(1.0f / 60.0f);
            EXPECT_TRUE(WindowTest::SavedFrame(app, "vantor_hub_equipment"));
            ExpectTheGearTabInView(app.GetRuntime());
            // A press on the worn armour's slot opens its detail.
            ASSERT_TRUE(Click(app, "UIEquipmentController/Panel/Slots/SlotArmor"));
            app.Step(1.0f / 60.0f);
            auto* gear = app.GetRuntime().Find(screen)->GetBehaviour<Vantor::Equipment::UIEquipmentController>();
            EXPECT_TRUE(gear->UiItemDetail->IsOpen());
            // The detail is closed and a frame stepped before the loop clicks the next tab, so
            // that click does not meet an open panel.
            gear->UiItemDetail->Close();
            app.Step(1.0f / 60.0f);
        }
    }

    ASSERT_TRUE(Click(app, "Canvas/TopBar/BtnSetting"));
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);
    ASSERT_TRUE(app.GetRuntime().Find("UISettingController/Panel"));
    auto settings = WindowTest::SavedFrame(app, "vantor_hub_settings");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(Click(app, "UISettingController/Panel/BtnClose"));
    app.Step(1.0f / 60.0f);
    // Find also returns hidden nodes, as the overlay check shows, so this proves that the settings
    // node is gone and not just switched off.
    EXPECT_FALSE(app.GetRuntime().Find("UISettingController"));
    app.GetRuntime().DestroyAll();
}
