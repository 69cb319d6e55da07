// The game's real window (Xvfb when there is no display): mouse input goes through the window's event
// queue to a UI button, and the saved frame shows what the click changed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "WindowInput.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;
using namespace WindowTest;

TEST(AppWindow, AClickInTheWindowReachesTheButtonAndTheFrameShowsIt) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    UiSystem::Install(app);

    // A swatch in the top half that the button turns from red to green.
    Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Canvas");
    Image* swatch = Ui::CreateImage(*canvas, "Swatch", {540, 300}, {0, 300}, {1, 0, 0, 1});
    Button* button = Ui::CreateButton(*canvas, "Press", "Press", {300, 120}, {0, -200});
    int clicks = 0;
    button->OnClick.AddListener([&] {
        ++clicks;
        swatch->Color = {0, 1, 0, 1};
    });
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);

    // The button's centre in window pixels: 200 canvas units below the middle of a 540x960 window.
    const int x = app.Width() / 2;
    const int y = app.Height() / 2 + 200 * app.Height() / 960;
    Click(app, x, y);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    auto frame = SavedFrame(app, "vantor_app_window");
    ASSERT_TRUE(frame);
    Rgb top = At(*frame, app.Width() / 2, app.Height() / 2 - 300 * app.Height() / 960);
    EXPECT_LT(top.R, 60);
    EXPECT_GT(top.G, 200);
    EXPECT_LT(top.B, 60);
}
