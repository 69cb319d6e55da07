// Vantor: starts the game in a window, or headless for a given number of frames.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>

#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/DeviceId.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/DebugOverlays.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/BattleView.h"
#include "game/scenes/GameScenes.h"
#include "platform/backend/BackendClient.h"
#include "platform/rig/CharacterRig.h"

int main(int argc, char** argv) {
    std::string error;
    const std::span<const char* const> args(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0));
    auto parsed = Engine::LaunchOptions::Parse(args, error);
    if (!parsed) {
        Engine::Log::Error(error);
        return 2;
    }
    const Engine::LaunchOptions& options = *parsed;
    if (options.Help) {
        std::fputs(Engine::LaunchOptions::USAGE, stdout);
        return 0;
    }
    // One seed for the whole run, so a run can be replayed with --seed.
    const uint32_t seed = options.Seed ? *options.Seed : std::random_device{}();
    Engine::Random::SetRunSeed(seed);
    Engine::Log::Info("Run seed: {}", seed);
    // The backend: the command line's, else VANTOR_BACKEND's, else the embedded one in the data folder.
    std::string backend = options.Backend;
    if (const char* fromEnv = std::getenv("VANTOR_BACKEND"); backend.empty() && fromEnv && *fromEnv) {
        backend = fromEnv;
        if (backend.rfind("http://", 0) != 0) {
            Engine::Log::Error("VANTOR_BACKEND takes http://HOST:PORT, got '{}'", backend);
            return 2;
        }
    }
    if (!options.DeviceId.empty()) Engine::DeviceId::SetOverride(options.DeviceId);
    Platform::Backend::BackendClient::SetDefault(Platform::Backend::BackendClient::Create(backend));
    if (!Vantor::GamePlay::BattleData::Load()) {
        Engine::Log::Error("The game data is not valid (see above); the game does not start");
        return 1;
    }
    Engine::AppConfig config;
    config.Headless = options.Headless;
    Engine::App app(config);
    if (!app.IsReady()) return 1;

    // The battle field and the characters are world drawing; the UI after them, so screens draw on top.
    Vantor::GamePlay::BattleView::Install(app);
    Platform::Rig::CharacterRig::InstallDrawing(app);
    Engine::UiSystem::Install(app);
    Engine::Tweens::Install(app);
    Core::UI::DebugOverlays::Create(app.GetRuntime(), options.DebugOverlays);
    Vantor::Scenes::RegisterScenes(app.GetRuntime());
    app.GetRuntime().LoadSceneAsync(Vantor::Scenes::INIT);
    int code = app.Run(options.Frames);
    if (!options.Screenshot.empty() && !app.GetRenderer().SaveFramePng(options.Screenshot)) code = 1;
    Platform::Backend::BackendClient::SetDefault(nullptr);
    return code;
}
