// The game's real window (Xvfb when there is no display): mouse input goes through the window's event
// queue to a UI button, and the saved frame shows what the click changed; a match shows the battle.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/BattleView.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/RendererSystem.h"
#include "game/gameplay/monster/AnimationSystem.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "platform/rig/CharacterRig.h"
#include "WindowInput.h"

using namespace Engine;
using namespace WindowTest;

namespace {

// A real window with the UI and a button 200 canvas units below the middle that counts its clicks.
class AppWindow : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config;
        config.Headless = false;
        window = std::make_unique<App>(config);
        if (!window->IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
        UiSystem::Install(*window);
        canvas = Ui::CreateCanvas(window->GetRuntime(), "Canvas");
        button = Ui::CreateButton(*canvas, "Press", "Press", {300, 120}, {0, -200});
        button->OnClick.AddListener([this] { ++clicks; });
    }

    std::unique_ptr<App> window;
    Node* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(AppWindow, AClickInTheWindowReachesTheButtonAndTheFrameShowsIt) {
    App& app = *window;
    // A swatch in the top half that the button turns from red to green.
    Image* swatch = Ui::CreateImage(*canvas, "Swatch", {540, 300}, {0, 300}, {1, 0, 0, 1});
    button->OnClick.AddListener([&] { swatch->Color = {0, 1, 0, 1}; });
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

// Resized to a wide window, the game keeps its portrait shape in the middle (at the window's resolution)
// and a click still lands on the button it is over.
TEST_F(AppWindow, AResizedWindowLetterboxesTheGameAndThePointerStillHits) {
    App& app = *window;

    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 1000, 800);
    for (int i = 0; i < 20 && app.Height() != 800; ++i) {
        SDL_Delay(20);
        app.Step(1.0f / 60.0f);
    }
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(sdlWindow, &drawableW, &drawableH);
    if (drawableW != 1000 || drawableH != 800) GTEST_SKIP() << "the window manager kept another size";
    EXPECT_EQ(app.Width(), 450);
    EXPECT_EQ(app.Height(), 800);

    // The button's centre: 200 canvas units below the middle of the game's area, which is centred.
    const int x = 500;
    const int y = 400 + 200 * 800 / 960;
    Click(app, x, y);
    EXPECT_EQ(clicks, 1);
    Click(app, 100, y);  // in the bar beside the game: reaches nothing
    EXPECT_EQ(clicks, 1);
}

// A match in a real window: the saved frame shows the hero in the middle and monsters around it.
TEST(BattleWindow, TheBattleShowsTheHeroAmongTheMonstersInTheSavedFrame) {
    setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
    Assets::ClearCache();
    auto data = Vantor::GamePlay::BattleData::Load();
    unsetenv("VANTOR_DATA_DIR");
    ASSERT_TRUE(data.has_value());
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    Vantor::GamePlay::BattleView::Install(app);
    Platform::Rig::CharacterRig::InstallDrawing(app);
    UiSystem::Install(app);
    Engine::Random::InitState(3);
    Vantor::GamePlay::MatchSetup::Build(app.GetRuntime(), *data);
    const float step = app.Config().FixedStep;
    for (int i = 0; i < int(8.0f / step); ++i) app.Step(step);
    ASSERT_GE(Vantor::GamePlay::GamePlayController::CurrentQuantityMonsters(), 3);

    auto frame = SavedFrame(app, "vantor_battle");
    ASSERT_TRUE(frame);
    auto isBackground = [&](int x, int y) {
        Rgb c = At(*frame, x, y);
        return std::abs(c.R - 23) < 8 && std::abs(c.G - 28) < 8 && std::abs(c.B - 41) < 8;
    };
    // The hero stands in the middle of the view.
    int hero = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx <= 20; dx += 4) hero += !isBackground(app.Width() / 2 + dx, app.Height() / 2 + dy);
    EXPECT_GT(hero, 10);
    // Monsters drawn away from it, above the joystick's corner of the screen.
    int others = 0;
    for (int y = 0; y < app.Height() * 2 / 3; y += 6)
        for (int x = 0; x < app.Width(); x += 6)
            if (std::abs(x - app.Width() / 2) > 60 || std::abs(y - app.Height() / 2) > 80) others += !isBackground(x, y);
    EXPECT_GT(others, 10);

    // The battle held still but for the culling and the creatures' animation: half a second later the
    // monsters show other frames of their sprite sheets.
    // The cells of the creatures drawn in the last frame, in draw order.
    auto creatureCells = [&] {
        std::vector<glm::vec4> cells;
        const auto& list = app.GetRenderer().Draws();
        for (const auto& command : list.Commands())
            if (command.Kind == DrawKind::Instanced && command.Material &&
                command.Material->Name().rfind("monsters_", 0) == 0)
                for (const glm::vec4& cell : list.FindVectors(command, "_UVRect")) cells.push_back(cell);
        return cells;
    };
    const std::vector<glm::vec4> cells = creatureCells();
    ASSERT_FALSE(cells.empty());
    auto& group = Vantor::GamePlay::GamePlaySystemGroup::Of(app.World());
    for (const auto& system : group.Systems())
        system->Enabled = dynamic_cast<Vantor::GamePlay::RendererSystem*>(system.get()) ||
                          dynamic_cast<Vantor::Monster::AnimationSystem*>(system.get());
    for (int i = 0; i < int(0.5f / step); ++i) app.Step(step);
    auto later = SavedFrame(app, "vantor_battle_later");
    ASSERT_TRUE(later);
    const std::vector<glm::vec4> laterCells = creatureCells();
    ASSERT_EQ(laterCells.size(), cells.size());  // the same creatures, standing still
    EXPECT_NE(laterCells, cells);
    int changed = 0;
    for (int y = 0; y < app.Height() * 2 / 3; y += 3)
        for (int x = 0; x < app.Width(); x += 3)
            if (std::abs(x - app.Width() / 2) > 60 || std::abs(y - app.Height() / 2) > 80)
                changed += At(*frame, x, y).DistanceTo(At(*later, x, y)) > 30;
    EXPECT_GT(changed, 20);
}
