// Vantor: starts the game in a window, or headless for a given number of frames.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceId.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/scenes/GameScenes.h"
#include "platform/backend/BackendClient.h"
#include "platform/rig/CharacterRig.h"

namespace {

struct Options {
    bool Headless = false;
    int Frames = -1;
    std::string Screenshot;  // PNG of the last frame, written at exit
    std::string Backend;     // http://HOST:PORT of a vantor-backend; the embedded backend when empty
    std::string DeviceId;    // replaces this device's id for the run
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || frames < 0) {
                Engine::Log::Error("--frames takes a whole number of frames, got '{}'", argv[i]);
                return false;
            }
            options.Frames = static_cast<int>(frames);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.Screenshot = argv[++i];
        } else if (arg == "--backend" && i + 1 < argc) {
            options.Backend = argv[++i];
        } else if (arg == "--device-id" && i + 1 < argc) {
            options.DeviceId = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: vantor [--headless] [--frames N] [--screenshot FILE.png] [--backend http://HOST:PORT]"
                        " [--device-id ID]\n");
            std::exit(0);
        } else {
            Engine::Log::Error("Unknown option '{}' (try --help)", arg);
            return false;
        }
    }
    if (options.Headless && options.Frames < 0) options.Frames = 600;
    if (options.Backend.empty()) {
        if (const char* backend = std::getenv("VANTOR_BACKEND")) options.Backend = backend;
    }
    if (!options.Backend.empty() && options.Backend.rfind("http://", 0) != 0) {
        Engine::Log::Error("--backend takes http://HOST:PORT, got '{}'", options.Backend);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!options.DeviceId.empty()) Engine::DeviceId::SetOverride(options.DeviceId);
    Platform::Backend::BackendClient::SetDefault(Platform::Backend::BackendClient::Create(options.Backend));
    if (!Vantor::GamePlay::BattleData::Load()) {
        Engine::Log::Error("The game data is not valid (see above); the game does not start");
        return 1;
    }
    Engine::AppConfig config;
    config.Headless = options.Headless;
    Engine::App app(config);
    if (!app.IsReady()) return 1;

    // Characters are world drawing; the UI after it, so screens draw on top.
    Platform::Rig::CharacterRig::InstallDrawing(app);
    Engine::UiSystem::Install(app);
    Engine::Tweens::Install(app);
    Vantor::Scenes::RegisterScenes(app.GetRuntime());
    app.GetRuntime().LoadSceneAsync(Vantor::Scenes::INIT);
    int code = app.Run(options.Frames);
    if (!options.Screenshot.empty() && !app.GetRenderer().SaveFramePng(options.Screenshot)) code = 1;
    Platform::Backend::BackendClient::SetDefault(nullptr);
    return code;
}
