// The account flow in the game's real window: the player types an e-mail and a password into the login
// screen, clicks through player creation by mouse and keyboard, and reaches the hub with its top bar.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/app/App.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/scenes/AccountScenes.h"
#include "game/scenes/GameScenes.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/rig/CharacterRig.h"
#include "tests/e2e/WindowInput.h"
#include "tests/support/BackendSandbox.h"

using namespace Engine;

namespace {

class LoginWindow : public ::testing::Test {
protected:
    void TearDown() override { Core::UI::PanelTemplates::Clear(); }

    bool StepUntil(App& app, const std::function<bool()>& done) {
        return TestSupport::StepUntil([&app] { app.Step(1.0f / 60.0f); }, done, 3000);
    }

    // A left click on the widget's centre, pressed and released over two frames.
    bool Click(App& app, const char* path) { return WindowTest::ClickOn(app, path); }

    // Clicks the field and types the text as the keyboard would, a few characters per event.
    bool Type(App& app, const char* path, const std::string& text) {
        if (!Click(app, path)) return false;
        for (size_t i = 0; i < text.size(); i += 8) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            std::strncpy(event.text.text, text.substr(i, 8).c_str(), sizeof(event.text.text) - 1);
            SDL_PushEvent(&event);
            app.Step(1.0f / 60.0f);
        }
        return true;
    }

    TestSupport::BackendSandbox _sandbox;
    std::shared_ptr<Platform::Backend::BackendService>& _service = _sandbox.Service;
};

}  // namespace

TEST_F(LoginWindow, ThePlayerTypesTheLoginAndReachesTheHub) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    // An account made earlier on another device.
    Platform::Backend::EmbeddedBackend other(_service);
    bool registered = false;
    other.RegisterPlayFabUser({"cara@example.com", "secret-7", std::nullopt},
                              [&](const auto&) { registered = true; }, {});
    ASSERT_TRUE(StepUntil(app, [&] { return registered; }));

    Platform::Rig::CharacterRig::InstallDrawing(app);
    UiSystem::Install(app);
    Tweens::Install(app);
    Vantor::Scenes::RegisterScenes(app.GetRuntime());
    app.GetRuntime().LoadSceneAsync(Vantor::Scenes::INIT);
    auto overlayDown = [&] {
        Node* panel = app.GetRuntime().Find("Init/UILoadingMN/Panel");
        return panel && !panel->ActiveSelf();
    };
    ASSERT_TRUE(StepUntil(
        app, [&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::LOGIN) && overlayDown(); }));

    ASSERT_TRUE(Type(app, "Canvas/Login/InputEmail", "cara@example.com"));
    ASSERT_TRUE(Type(app, "Canvas/Login/InputPassword", "secret-7"));
    Text* shown = app.GetRuntime().Find("Canvas/Login/InputPassword/Text")->GetBehaviour<Text>();
    EXPECT_EQ(shown->Content, "********");
    ASSERT_TRUE(Click(app, "Canvas/Login/BtnLogin"));
    ASSERT_TRUE(StepUntil(
        app, [&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::CREATE_PLAYER) && overlayDown(); }));

    ASSERT_TRUE(Type(app, "Canvas/InputPlayerName", "Cara"));
    ASSERT_TRUE(Click(app, "Canvas/BtnCreatePlayer"));
    ASSERT_TRUE(StepUntil(
        app, [&] { return app.GetRuntime().IsActiveScene(Vantor::Scenes::MAIN) && overlayDown(); }));
    EXPECT_EQ(app.GetRuntime().Find("Canvas/TopBar/TxtPlayerName")->GetBehaviour<Text>()->Content, "Cara");
    EXPECT_TRUE(app.GetRuntime().Find("UIMainController/Panel/BtnPlay")->ActiveInHierarchy());
    app.GetRuntime().DestroyAll();
}
