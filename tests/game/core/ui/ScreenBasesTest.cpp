/*
 * Tests the two base classes for screens. One creates a screen from a registered template on Open
 * and destroys it on Close, calling back once; the other controls a panel that already exists in
 * the scene and only shows or hides it. Small screen classes count or record their steps, which
 * run on the first frame after creation, so tests step once before checking them or clicking a
 * button. The order of steps and the fate of each close callback are the main concern.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/core/ui/UIPanelController.h"
#include "game/core/ui/UIResourcePanelController.h"

using namespace Engine;
using Core::UI::PanelTemplates;

namespace ScreenTests {

// An on-demand screen with a close button, counting its SetUp calls.
class ShopScreen : public Core::ResourcePanel::UIResourcePanelController<ShopScreen> {
public:
    // Shows whether a second Open sets the same screen up again.
    int SetUps = 0;

protected:
    void SetUp() override { ++SetUps; }
};

// A screen whose template nobody registered.
class MissingScreen : public Core::ResourcePanel::UIResourcePanelController<MissingScreen> {};

// Global so that a screen created inside the runtime can write to it without a link to the
// fixture. The fixture empties it before each test.
std::vector<std::string> g_calls;

// An in-scene screen recording which of its steps ran.
class HudScreen : public Core::UI::UIPanelController<HudScreen> {
public:
    // Records the call and then passes it on, so the panel is still really switched and both
    // effects can be checked.
    void OpenPanel() override {
        g_calls.push_back("OpenPanel");
        UIPanelController::OpenPanel();
    }
    void ClosePanel() override {
        g_calls.push_back("ClosePanel");
        UIPanelController::ClosePanel();
    }

protected:
    void Init() override { g_calls.push_back("Init"); }
    void SetUp() override { g_calls.push_back("SetUp"); }
};

class ScreenBases : public ::testing::Test {
protected:
    ScreenBases() : driver(app) {
        g_calls.clear();
        // The key is the class name without its namespace, which is how Open finds the template.
        PanelTemplates::Register("ShopScreen",
                                 {"ShopScreen", [](Node& n) {
                                      n.AddBehaviour<Canvas>();
                                      Button* close = Ui::CreateButton(n, "Close", "X", {80, 80}, {200, 400});
                                      auto* screen = n.AddBehaviour<ShopScreen>();
                                      screen->BtnClosePanels.emplace_back(close);
                                  }});
    }
    ~ScreenBases() override { PanelTemplates::Clear(); }

    // Counts root nodes by name, so a duplicate screen is noticed even though Instance() could
    // only return one of them.
    int Screens() {
        int n = 0;
        for (size_t i = 0; i < app.GetRuntime().RootCount(); ++i)
            n += app.GetRuntime().Root(i)->Name() == "ShopScreen" ? 1 : 0;
        return n;
    }

    App app;
    UiTestDriver driver;
};

}  // namespace ScreenTests

using namespace ScreenTests;

TEST_F(ScreenBases, OpeningAnOpenScreenKeepsTheFirstCallback) {
    int a = 0, b = 0;
    ShopScreen::Open([&] { ++a; });
    // The screen is already open, so this call creates nothing and its callback is dropped: a ends
    // at 1 and b stays 0.
    ShopScreen::Open([&] { ++b; });
    EXPECT_EQ(Screens(), 1);
    driver.Step();
    EXPECT_EQ(ShopScreen::Instance()->SetUps, 1);

    ShopScreen::Close();
    // The second Close finds nothing open and must not call back again.
    ShopScreen::Close();
    driver.Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(Screens(), 0);
    EXPECT_FALSE(ShopScreen::IsOpen());
}

TEST_F(ScreenBases, TheCloseButtonDestroysTheScreenAndCallsBack) {
    int closed = 0;
    ShopScreen::Open([&] { ++closed; });
    // The close button is connected on the screen's first frame, so a click before this step would
    // do nothing.
    driver.Step();
    ASSERT_TRUE(driver.Click("ShopScreen/Close"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Screens(), 0);
    // It opens again afresh.
    ShopScreen::Open();
    EXPECT_EQ(Screens(), 1);
}

// The callback reopens the screen while the first Close is still running. That Close must not wipe
// the callback just registered, so the second Close raises second to 1 and leaves first at 1.
TEST_F(ScreenBases, ACloseCallbackThatOpensTheScreenAgainKeepsItsNewCallback) {
    int first = 0, second = 0;
    ShopScreen::Open([&] {
        ++first;
        ShopScreen::Open([&] { ++second; });
    });
    ShopScreen::Close();
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(ShopScreen::IsOpen());
    // The step lets the old screen's node go, after which only the reopened one may be left.
    driver.Step();
    EXPECT_EQ(Screens(), 1);
    ShopScreen::Close();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(ShopScreen::IsOpen());
}

TEST_F(ScreenBases, AScreenLostWithoutCloseIsReplacedByTheNextOpen) {
    int first = 0, second = 0;
    ShopScreen::Open([&] { ++first; });
    // Bypasses Close, so the first callback is never called, and it must not be called later on
    // behalf of the new screen either.
    ShopScreen::Instance()->GetNode().Destroy();  // as a scene change would
    driver.Step();
    ShopScreen::Open([&] { ++second; });
    EXPECT_EQ(Screens(), 1);
    ShopScreen::Close();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ScreenBases, AMissingTemplateIsLoggedAndNothingOpens) {
    LogCapture log;
    int closed = 0;
    // Counted before the attempt, so a node left behind by the failed Open would be noticed.
    size_t roots = app.GetRuntime().RootCount();
    MissingScreen::Open([&] { ++closed; });
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Not found prefab ScreenTests::MissingScreen in resources folder"));
    EXPECT_EQ(app.GetRuntime().RootCount(), roots);
    EXPECT_FALSE(MissingScreen::IsOpen());
    // The callback of an Open that failed must not have been kept, so this Close leaves the count
    // at 0.
    MissingScreen::Close();
    EXPECT_EQ(closed, 0);

    // Once the template exists the screen opens as usual.
    PanelTemplates::Register("MissingScreen",
                             {"MissingScreen", [](Node& n) { n.AddBehaviour<MissingScreen>(); }});
    MissingScreen::Open([&] { ++closed; });
    EXPECT_TRUE(MissingScreen::IsOpen());
    MissingScreen::Close();
    // Exactly 1: the callback from the failed attempt is not added to the new one.
    EXPECT_EQ(closed, 1);
}

TEST_F(ScreenBases, AnInSceneScreenRunsItsStepsAndItsButtonsReachTheScreensOwnPanelCalls) {
    Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Canvas");
    Node* panel = Ui::CreateRect(*canvas, "Panel", {540, 960});
    // The open button sits outside the panel, because it must stay clickable while the panel is
    // hidden.
    Button* open = Ui::CreateButton(*canvas, "Open", "", {80, 80}, {-200, -400});
    Button* close = Ui::CreateButton(*panel, "Close", "", {80, 80}, {200, 400});
    app.GetRuntime().Instantiate("Hud", [&](Node& n) {
        auto* hud = n.AddBehaviour<HudScreen>();
        hud->Panel = Ref<Node>(panel);
        // This causes the ClosePanel that follows Init and SetUp on the first frame and leaves the
        // panel hidden.
        hud->IsAutoClosePanel = true;
        hud->BtnOpenPanels.emplace_back(open);
        hud->BtnClosePanels.emplace_back(close);
    });
    // Creating the screen runs none of its steps; they wait for the first frame.
    EXPECT_TRUE(g_calls.empty());
    driver.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Init", "SetUp", "ClosePanel"}));
    EXPECT_FALSE(panel->ActiveSelf());

    driver.Click("Canvas/Open");
    EXPECT_TRUE(panel->ActiveSelf());
    driver.Click("Canvas/Panel/Close");
    EXPECT_FALSE(panel->ActiveSelf());
    // The buttons end up in the overrides of HudScreen, each once per click, and reopening does
    // not run Init or SetUp again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Init", "SetUp", "ClosePanel", "OpenPanel", "ClosePanel"}));
    // Closing hides the panel but leaves the screen itself alive, unlike the on-demand kind.
    EXPECT_TRUE(HudScreen::HasInstance());
}
