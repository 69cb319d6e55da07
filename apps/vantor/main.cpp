// Vantor: starts the game in a window, or headless for a given number of frames.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/DebugOverlays.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/scenes/GameScenes.h"
#include "platform/rig/CharacterRig.h"

namespace {

struct Options {
    bool Headless = false;
    int Frames = -1;
    std::string Screenshot;  // PNG of the last frame, written at exit
    bool DebugOverlays = false;  // frame-rate and memory read-outs shown from the start (F3 toggles them)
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
        } else if (arg == "--debug-overlays") {
            options.DebugOverlays = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: vantor [--headless] [--frames N] [--screenshot FILE.png] [--debug-overlays]\n");
            std::exit(0);
        } else {
            Engine::Log::Error("Unknown option '{}' (try --help)", arg);
            return false;
        }
    }
    if (options.Headless && options.Frames < 0) options.Frames = 600;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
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
    Core::UI::DebugOverlays::Create(app.GetRuntime(), options.DebugOverlays);
    Vantor::Scenes::RegisterScenes(app.GetRuntime());
    app.GetRuntime().LoadSceneAsync(Vantor::Scenes::INIT);
    int code = app.Run(options.Frames);
    if (!options.Screenshot.empty() && !app.GetRenderer().SaveFramePng(options.Screenshot)) code = 1;
    return code;
}
