// The tutorial overlay in the game's real window: the first step over a test screen darkens all but the
// Play button, shows the guide's text and the hand, lets a click through only inside the spotlight, and
// goes once the step is closed; a new guest reaching the hub is shown that step over home's Play.
#include <gtest/gtest.h>

#include "WindowInput.h"
#include "engine/app/App.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/hub/MainController.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"
#include "game/scenes/AccountScenes.h"
#include "game/scenes/GameScenes.h"
#include "platform/rig/CharacterRig.h"
#include "tests/support/BackendSandbox.h"

using namespace Engine;
using namespace WindowTest;
using namespace Vantor::Tutorial;

namespace {

// The window pixel of a canvas point.
glm::ivec2 PixelOf(glm::vec2 canvas) {
    // CanvasToScreen gives floats and the casts drop the fraction. Canvas y grows upward and
    // window y downward, so a rectangle's Max.y becomes the smaller pixel row.
    glm::vec2 p = Canvas::CanvasToScreen(canvas);
    return {int(p.x), int(p.y)};
}

// An unweighted sum from 0 to 765. The test screen's background of 0.55, 0.6, 0.7 comes to about
// 471.
int Brightness(Rgb c) { return c.R + c.G + c.B; }

}  // namespace

// Compares three frames of one screen: before the step, during it and after it closes. The click
// on Settings has to come before the one on Play, because Play's listener closes the step and with
// it the shade that blocks Settings.
TEST(TutorialWindow, TheFirstStepSpotlightsPlayAndOnlyItTakesTheClick) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    UiSystem::Install(app);
    Tweens::Install(app);
    TutorialOverlayTemplate::Register();
    // The list is static and outlives each App, so a StartGame entry left by another test in the
    // process would still be in it.
    UITutorialController::TutorialsDone.clear();

    // A plain screen: a light background, Play at the bottom, a settings button at the top.
    Node* screen = Ui::CreateCanvas(app.GetRuntime(), "Home");
    Image* background = Ui::CreateImage(*screen, "Background", {0, 0}, {0, 0}, {0.55f, 0.6f, 0.7f, 1});
    background->GetNode().GetBehaviour<RectTransform>()->Stretch();
    Button* play = Ui::CreateButton(*screen, "BtnPlay", "PLAY", {200, 80}, {0, -300});
    Button* settings = Ui::CreateButton(*screen, "BtnSettings", "Settings", {160, 60}, {150, 420});
    int plays = 0, settingsClicks = 0;
    play->OnClick.AddListener([&] {
        ++plays;
        UITutorialController::Close(0.3f);
    });
    settings->OnClick.AddListener([&] { ++settingsClicks; });
    // The frame saved after these steps is the reference for both the darkening and the later
    // return to normal.
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);
    auto before = SavedFrame(app, "vantor_tutorial_before");

    auto* playRect = play->GetNode().GetBehaviour<RectTransform>();
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::StartGame, playRect));
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);
    auto shown = SavedFrame(app, "vantor_tutorial_step");
    ASSERT_TRUE(before && shown);

    // Play keeps its colours; the background around it is darkened.
    const glm::vec2 playCenter = playRect->WorldRect().Center();
    // Play is 200 x 80, so its half size is 100 x 40 and an offset of (70, 25) is still inside it.
    // It also keeps clear of the hand, which is looked for on the left.
    const glm::ivec2 inHole = PixelOf(playCenter + glm::vec2(70, 25));
    EXPECT_LT(At(*before, inHole.x, inHole.y).DistanceTo(At(*shown, inHole.x, inHole.y)), 12);
    // The last point is 80 above Play's centre, 40 past its upper edge, so it checks that the hole
    // ends close to the button.
    for (glm::vec2 outside : {glm::vec2(40, 40), glm::vec2(500, 300), playCenter + glm::vec2(0, 80)}) {
        const glm::ivec2 p = PixelOf(outside);
        // Where the plain background shows, about 471 before the step means the shaded pixel must
        // stay under 235.
        EXPECT_LT(Brightness(At(*shown, p.x, p.y)), Brightness(At(*before, p.x, p.y)) / 2)
            << "at " << outside.x << ", " << outside.y;
    }
    // The guide's panel with its text stands at the top; the hand left of Play's centre.
    auto* overlay = UITutorialController::Instance().Get();
    ASSERT_NE(overlay, nullptr);
    const UiRect text = NodeRect(*overlay->GetNode().Find("Character/TxtDescription"));
    int lit = 0;
    // Rows run from Max.y to Min.y because the window's y is flipped. Steps of 2 sample a quarter
    // of the pixels, and the limit of 600 is above the bare background's 471, so only something
    // brighter counts.
    for (int y = PixelOf(text.Max).y; y < PixelOf(text.Min).y; y += 2)
        for (int x = PixelOf(text.Min).x; x < PixelOf(text.Max).x; x += 2) lit += Brightness(At(*shown, x, y)) > 600;
    EXPECT_GT(lit, 40) << "the step's text is drawn";
    // This point is inside Play, where the spotlight leaves colours alone, so a large change means
    // something was drawn over the button.
    const glm::ivec2 hand = PixelOf(playCenter - glm::vec2(30, 0));
    EXPECT_GT(At(*before, hand.x, hand.y).DistanceTo(At(*shown, hand.x, hand.y)), 60) << "the hand is drawn";

    // A click on the darkened settings button is swallowed; Play takes its click and closes the step.
    const glm::ivec2 settingsAt = PixelOf(settings->GetNode().GetBehaviour<RectTransform>()->WorldRect().Center());
    Click(app, settingsAt.x, settingsAt.y);
    EXPECT_EQ(settingsClicks, 0);
    // 70 right of the centre is within Play's half width of 100 and away from the hand.
    const glm::ivec2 playAt = PixelOf(playCenter + glm::vec2(70, 0));
    Click(app, playAt.x, playAt.y);
    EXPECT_EQ(plays, 1);
    // Half a second of frames, so the close started by Play's listener can finish before the state
    // is read.
    for (int i = 0; i < 30; ++i) app.Step(1.0f / 60.0f);
    EXPECT_FALSE(UITutorialController::IsOpen());
    EXPECT_TRUE(UITutorialController::CheckDoneTutorial(TypeTutorial::StartGame));
    auto after = SavedFrame(app, "vantor_tutorial_after");
    ASSERT_TRUE(after);
    // One of the points that had to be dark during the step, now compared with the reference
    // frame.
    const glm::ivec2 corner = PixelOf({40, 40});
    EXPECT_LT(At(*before, corner.x, corner.y).DistanceTo(At(*after, corner.x, corner.y)), 12) << "the shade is gone";
    UITutorialController::TutorialsDone.clear();
}

// Walks the real scenes from INIT through LOGIN and CREATE_PLAYER to MAIN, waiting for each before
// it acts. The step is opened by the game here, not by the test.
TEST(TutorialWindow, ANewGuestIsShownTheFirstStepOverHomesPlay) {
    // Declared before the App, so it is destroyed after it and still stands while the App shuts
    // down.
    TestSupport::BackendSandbox sandbox;
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    UITutorialController::TutorialsDone.clear();
    Platform::Rig::CharacterRig::InstallDrawing(app);
    UiSystem::Install(app);
    Tweens::Install(app);
    Vantor::Scenes::RegisterScenes(app.GetRuntime());
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) app.Step(1.0f / 60.0f);
    };
    // Gives up after 3000 frames, 50 seconds of game time, so a stuck scene fails the assertion
    // instead of hanging. The condition is evaluated once more for the result, so it must have no
    // side effects.
    auto until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) step(1);
        return done();
    };
    // A panel that is not found counts as still loading, so the wait goes on until it exists and
    // is hidden.
    auto loadingDown = [&] {
        Node* panel = app.GetRuntime().Find("Init/UILoadingMN/Panel");
        return panel && !panel->ActiveSelf();
    };
    // True means only that the node was found and clicked. Whether the click worked shows in the
    // wait for the next scene.
    auto clickOn = [&](const char* path) {
        Node* node = app.GetRuntime().Find(path);
        if (!node) return false;
        const glm::ivec2 at = PixelOf(node->GetBehaviour<RectTransform>()->WorldRect().Center());
        Click(app, at.x, at.y);
        return true;
    };
    app.GetRuntime().LoadSceneAsync(Vantor::Scenes::INIT);
    ASSERT_TRUE(until([&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::LOGIN) && loadingDown(); }));
    ASSERT_TRUE(clickOn("Canvas/Login/BtnGuest"));
    ASSERT_TRUE(until([&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::CREATE_PLAYER) && loadingDown(); }));
    app.GetRuntime().Find("Canvas/InputPlayerName")->GetBehaviour<InputField>()->SetText("Nova");
    ASSERT_TRUE(clickOn("Canvas/BtnCreatePlayer"));
    ASSERT_TRUE(until([&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::MAIN) && loadingDown(); }));
    ASSERT_TRUE(until([] { return UITutorialController::IsOpen(); }));
    step(3);
    EXPECT_EQ(UITutorialController::Instance()->Shown().TypeTutorial, TypeTutorial::StartGame);
    auto shown = SavedFrame(app, "vantor_tutorial_hub_step");

    // The same hub without the step: only Play kept its look.
    UITutorialController::Close();
    step(3);
    auto clear = SavedFrame(app, "vantor_tutorial_hub_clear");
    ASSERT_TRUE(shown && clear);
    Node* play = app.GetRuntime().Find("UIMainController/Panel/BtnPlay");
    ASSERT_NE(play, nullptr);
    const UiRect playRect = play->GetBehaviour<RectTransform>()->WorldRect();
    // 0.4 of the width from the centre is a tenth of the width inside the right edge.
    const glm::ivec2 inHole = PixelOf(playRect.Center() + glm::vec2(playRect.Size().x * 0.4f, 0));
    EXPECT_LT(At(*shown, inHole.x, inHole.y).DistanceTo(At(*clear, inHole.x, inHole.y)), 12);
    // A full height above the centre is half a height past the upper edge, outside the spotlight.
    const glm::ivec2 above = PixelOf(playRect.Center() + glm::vec2(0, playRect.Size().y));
    EXPECT_LT(Brightness(At(*shown, above.x, above.y)), Brightness(At(*clear, above.x, above.y)));
    EXPECT_TRUE(UITutorialController::CheckDoneTutorial(TypeTutorial::StartGame));

    // The nodes go while the App is still alive, then the static state that would otherwise reach
    // the next test.
    app.GetRuntime().DestroyAll();
    Core::UI::PanelTemplates::Clear();
    Vantor::Main::MainController::UnInit();
    UITutorialController::TutorialsDone.clear();
}
