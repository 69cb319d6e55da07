#pragma once
// The main loop in both forms: headless (Step(dt) driven by tests or --headless) and windowed (an SDL2
// window, portrait 540x960 fitted to the screen and resizable, with the game letterboxed in it at the
// window's own resolution, or drawn smaller and stretched at a low quality level; OpenGL 3.3 core). One
// frame: input, time, Start, Update, routines and timers, the simulation steps, LateUpdate, the
// post-late-update hooks (tweens), render, end of frame.
//
// The simulation (the default ECS world, then the Simulation hooks) runs on a fixed step: every frame adds
// its scaled time to an accumulator, and each whole SimulationStep in it is one step of exactly that
// length. A frame may so run no step, one or several (at most MaxSimulationSteps; a longer backlog is
// dropped, the game slows down rather than freezing). The same input and seed play the same match at 30
// and at 144 frames a second; the frame draws the latest state.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ecs/World.h"
#include "engine/app/WindowFit.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class FramePhase {
    Input,           // after window events were read, before time advances
    Simulation,      // after each fixed step of the default ECS world (none, one or several a frame)
    PostLateUpdate,  // after LateUpdate (tweens)
    Render,          // while the frame is drawn
    EndOfFrame,      // after deferred destroys and scene loads
    Shutdown,        // once, as the app closes: after its objects ended, before its hooks go
};

struct AppConfig {
    bool Headless = true;
    int Width = 540;
    int Height = 960;
    std::string Title = "Vantor";
    float FixedStep = 1.0f / 60.0f;       // frame length of headless Run
    float SimulationStep = 1.0f / 60.0f;  // scaled seconds of one simulation step
    int MaxSimulationSteps = 8;           // per frame
};

class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The app being run, or null.
    static App* Current();

    Runtime& GetRuntime() { return _runtime; }
    // The default ECS world, stepped on the fixed simulation step (also reached as DefaultWorld::Get()).
    Ecs::World& World() { return _world; }
    const AppConfig& Config() const { return _config; }
    bool IsHeadless() const { return _config.Headless; }
    // False when a windowed app could not open its window (the reason was logged).
    bool IsReady() const { return _ready; }

    // Runs one frame of `unscaledDelta` real seconds.
    void Step(float unscaledDelta);
    // Windowed: runs until quit (or `frames` frames when positive). Headless: runs `frames` frames of
    // FixedStep. Returns the process exit code.
    int Run(int frames = -1);

    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // The GL renderer in a window, the recording renderer headless. Draw from Render hooks. Each frame is
    // drawn at the engine's quality level of the moment it starts (QualityLevel).
    Renderer& GetRenderer() { return *_renderer; }

    // Size in pixels of the game's area: the window's drawable, less the bars that keep the game in its
    // portrait shape (headless: the configured size). Pointer positions count from its top-left corner.
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    struct Window;
    void RunHooks(FramePhase phase);
    void PumpWindowEvents();
    void RenderFrame();
    void RunSimulation();
    void UpdateGameArea();

    AppConfig _config;
    std::unique_ptr<Window> _window;  // declared before the runtime, so objects end before their window
    std::unique_ptr<Renderer> _renderer;  // after the window: it ends while the GL context still exists
    Ecs::World _world;  // before the runtime: objects may still touch entities while they end
    Runtime _runtime;
    struct Hook {
        int Id;
        FramePhase Phase;
        std::function<void()> Fn;
        bool Removed = false;
    };
    std::deque<Hook> _hooks;  // a deque: adding a hook while hooks run keeps the running one in place
    int _nextHookId = 1;
    bool _runningHooks = false;
    double _simulationBacklog = 0.0;  // scaled seconds not yet simulated
    double _simulationTime = 0.0;     // scaled seconds simulated so far
    int _width;
    int _height;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    PixelRect _gameArea;
    bool _quit = false;
    bool _ready = true;
};

}  // namespace Engine
