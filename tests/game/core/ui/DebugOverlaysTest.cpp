/*
 * Checks the wording and timing of the frame-rate and memory read-outs and the key that shows or
 * hides them. The text functions are called with plain numbers; the other tests step an App with
 * fixed frame times and read the label afterwards. The read-outs refresh once per second of game
 * time, so the step counts are chosen to end just before or after a full second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/MemoryStats.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ui/DebugOverlays.h"
#include "game/core/ui/UIFPS.h"
#include "game/core/ui/UIRam.h"

using namespace Engine;
using Core::UI::DebugOverlays;
using Core::UI::UIFPS;
using Core::UI::UIRam;

namespace {

// The read-out behaviour is added to the returned label's own node and writes into this text.
Text* Label(App& app, const char* name) {
    Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Canvas");
    return Ui::CreateText(*canvas, name, "", 20.0f, {300, 40});
}

}  // namespace

TEST(DebugOverlaysTexts, FixedFormsOfTheReadOuts) {
    struct Case {
        float DeltaTime;
        const char* Text;
    };
    // The rate is rounded to the nearest whole number, so 59.6 gives 60 and 59.4 gives 59. A frame
    // time of zero gives 0 instead of a division by zero.
    for (const Case& c : {Case{1.0f / 60.0f, "FPS:60"}, Case{1.0f / 59.6f, "FPS:60"}, Case{1.0f / 59.4f, "FPS:59"}, Case{0.04f, "FPS:25"},
                          Case{0.0f, "FPS:0"}})
        EXPECT_EQ(UIFPS::FpsText(c.DeltaTime), c.Text) << c.DeltaTime;

    // Units step by 1024: 52428800 / 1024 / 1024 = 50.00 MB and 1536 / 1024 = 1.50 KB, while plain
    // bytes have no decimals. The trailing spaces are part of the text.
    EXPECT_EQ(UIRam::RuntimeText(52428800), "Managed Memory: 50.00 MB ");
    EXPECT_EQ(UIRam::EditorText(2048, 1536, 0),
              "Total Reserved Memory: 2.00 KB \nTotal Allocated Memory: 1.50 KB  \nTotal Graphic Memory: 0 B  \n");
    EXPECT_GT(MemoryStats::ResidentBytes(), 0);
}

TEST(DebugOverlaysTexts, FrameRateSettlesAndShowsOncePerSecondOfGameTime) {
    App app;
    Text* label = Label(app, "FPS");
    label->Content = "start";
    auto* fps = label->GetNode().AddBehaviour<UIFPS>();
    for (int i = 0; i < 59; ++i) app.Step(1.0f / 60.0f);
    EXPECT_EQ(label->Content, "start") << "the first read-out comes after one second";
    // Four more seconds let the smoothed frame time settle before the exact text is compared.
    for (int i = 0; i < 4 * 60; ++i) app.Step(1.0f / 60.0f);
    EXPECT_EQ(label->Content, "FPS:60");
    EXPECT_NEAR(fps->SmoothedDeltaTime(), 1.0f / 60.0f, 1e-4f);

    // Paused game time: the read-out stops, though frames go on.
    Time::SetTimeScale(0.0f);
    // Three seconds pass in unscaled time at half the rate, so a timer that ignored the time scale
    // would have changed the text.
    for (int i = 0; i < 3 * 30; ++i) app.Step(1.0f / 30.0f);
    EXPECT_EQ(label->Content, "FPS:60");
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 30; ++i) app.Step(1.0f / 30.0f);
    EXPECT_EQ(label->Content, "FPS:30");
}

TEST(DebugOverlaysTexts, MemoryReadOutShowsTheHeapEverySecond) {
    App app;
    Text* label = Label(app, "Ram");
    auto* ram = label->GetNode().AddBehaviour<UIRam>();
    for (int i = 0; i < 61; ++i) app.Step(1.0f / 60.0f);
    const std::string prefix = "Managed Memory: ";
    // rfind with position 0 matches only at the start, and the amount is left open because it
    // differs from run to run.
    ASSERT_EQ(label->Content.rfind(prefix, 0), 0u) << label->Content;
    EXPECT_EQ(label->Content.back(), ' ');
    EXPECT_NE(label->Content, prefix);
    // This writes the label at once, with no step in between.
    ram->ShowRamEditor();
    EXPECT_EQ(label->Content.rfind("Total Reserved Memory: ", 0), 0u) << label->Content;
}

TEST(DebugOverlaysTexts, TheToggleKeyShowsAndHidesTheOverlaysAcrossSceneLoads) {
    App app;
    UiTestDriver driver(app);
    app.GetRuntime().RegisterScene({"Other", "Scenes/Other", [](Runtime&) {}});
    Node* root = DebugOverlays::Create(app.GetRuntime(), false);
    auto* overlays = root->GetBehaviour<DebugOverlays>();
    EXPECT_FALSE(overlays->IsShown());
    driver.PressKey(DebugOverlays::TOGGLE_KEY);
    EXPECT_TRUE(overlays->IsShown());

    app.GetRuntime().LoadSceneAsync("Other");
    // Seventy frames cover the scene load and a full second for the first read-out.
    driver.Step(70);
    ASSERT_NE(app.GetRuntime().Find("DebugOverlays"), nullptr) << "survives scene loads";
    auto* fps = driver.Find("DebugOverlays/Panel/FPS")->GetBehaviour<Text>();
    EXPECT_EQ(fps->Content, "FPS:60");

    // Hidden and shown again, the read-outs go on.
    driver.PressKey(DebugOverlays::TOGGLE_KEY);
    EXPECT_FALSE(overlays->IsShown());
    // Emptied so that the text found below must have been written after the overlays were shown
    // again.
    fps->Content.clear();
    driver.PressKey(DebugOverlays::TOGGLE_KEY);
    driver.Step(65);
    EXPECT_EQ(fps->Content, "FPS:60");
    // Key state is static and would otherwise carry over into the next test.
    Input::Reset();
}
