/*
 * Opens the game's window with an OpenGL 3.3 core context, or goes without one when headless, and
 * drives the frames of the game until it quits. The constructor does not throw when the window
 * cannot be opened: it logs the reason and clears _ready, and Run then returns 1 without stepping.
 * Run measures the frame time and hands it to Step, which takes input, object updates, fixed steps
 * of the ECS world and drawing in that order. Other code joins in through frame hooks, kept in one
 * list and picked by phase. The game area worked out from the window's size is shared by the mouse
 * input and the drawing.
 */
#include "engine/app/App.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/app/AppFocus.h"
#include "engine/app/DefaultWorld.h"
#include "engine/app/WindowFit.h"
#include "engine/audio/Audio.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/QualityLevel.h"

namespace Engine {
namespace {

App* g_app = nullptr;

constexpr int MIN_WINDOW_WIDTH = 180;
constexpr const char* NO_DISPLAY_HINT =
    "Start the game from a desktop session, or run it without a window: --headless";

// A variable set to an empty text counts as not set.
bool HasValue(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL's own messages go through the game's log instead of straight to the console.
void RouteSdlLog() {
    SDL_LogSetOutputFunction(
        [](void*, int, SDL_LogPriority priority, const char* message) {
            if (priority >= SDL_LOG_PRIORITY_ERROR)
                Log::Error("SDL: {}", message);
            else if (priority >= SDL_LOG_PRIORITY_WARN)
                Log::Warning("SDL: {}", message);
            else
                Log::Info("SDL: {}", message);
        },
        nullptr);
}

// Comparing through string_view compares the text, not the addresses. A null driver name gives
// false.
bool DrawsNowhere(const char* driver) {
    return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

// Starts SDL's video. With a display named but busy (a loaded machine, a virtual server still starting),
// SDL quietly falls back to drawing nowhere: try the display again a few times before giving up.
bool StartVideo(bool driverChosen) {
    // Four attempts mean at most three waits, 750 ms in all, besides the time SDL itself takes.
    constexpr int ATTEMPTS = 4;
    constexpr Uint32 RETRY_WAIT_MS = 250;
    for (int attempt = 1;; ++attempt) {
        // An outright failure ends at once; only the fallback to drawing nowhere is tried again.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("Window: SDL could not start: {}", SDL_GetError());
            return false;
        }
        // A driver named by the user is accepted even when it draws nowhere, since that was asked
        // for.
        if (driverChosen || !DrawsNowhere(SDL_GetCurrentVideoDriver())) return true;
        // SDL counts the starts of a subsystem, so without this quit the next attempt would keep
        // the same driver instead of choosing again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (attempt == ATTEMPTS) {
            Log::Error("Window: the display could not be opened after {} attempts. {}", ATTEMPTS, NO_DISPLAY_HINT);
            return false;
        }
        Log::Warning("Window: the display did not answer; trying again ({} of {})", attempt + 1, ATTEMPTS);
        SDL_Delay(RETRY_WAIT_MS);
    }
}

}  // namespace

// Owns the window and its context. Either may still be null when the constructor stopped halfway,
// so each is checked; the context goes before its window, and SDL itself last.
struct App::Window {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;

    ~Window() {
        if (Context) SDL_GL_DeleteContext(Context);
        if (Handle) SDL_DestroyWindow(Handle);
        SDL_Quit();
    }
};

// The sizes are read from _config because the parameter has been moved from by then; this needs
// _config to be declared before them in the class.
App::App(AppConfig config) : _config(std::move(config)), _width(_config.Width), _height(_config.Height) {
    g_app = this;
    Input::Reset();
    DefaultWorld::Set(&_world);
    _world.SetErrorSink([](std::string_view message) { Log::Error(message); });
    // Set before the first early return, so a headless or failed start has this renderer; the GL
    // one replaces it once there is a context.
    _renderer = Renderer::Create(RendererKind::Recording);
    if (_config.Headless) {
        Audio::UseSilent();  // the headless loop: recording renderer, silent audio
        return;
    }

    RouteSdlLog();
    // Without a display SDL falls back to drawing nowhere; say so instead of running unseen.
    const bool driverChosen = HasValue("SDL_VIDEODRIVER");
    // Naming a driver skips this test: SDL_VIDEODRIVER=dummy starts with neither display variable
    // set.
    if (!driverChosen && !HasValue("DISPLAY") && !HasValue("WAYLAND_DISPLAY")) {
        Log::Error("Window: there is no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are "
                   "not set). {}",
                   NO_DISPLAY_HINT);
        _ready = false;
        return;
    }
    if (!StartVideo(driverChosen)) {
        _ready = false;
        return;
    }
    _window = std::make_unique<Window>();
    // These must be set before the window is created, as SDL picks the window's pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The first window fits the screen in the game's shape; it may then be resized at will.
    SDL_Rect usable{};
    // Stays at the configured size when the screen's usable bounds cannot be read.
    glm::ivec2 size{_config.Width, _config.Height};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = WindowFit::FitToScreen(size, {usable.w, usable.h});
    _window->Handle = SDL_CreateWindow(
        _config.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!_window->Handle) {
        Log::Error("Window: could not open a {}x{} window: {}", size.x, size.y, SDL_GetError());
        _ready = false;
        return;
    }
    _window->Context = SDL_GL_CreateContext(_window->Handle);
    if (!_window->Context) {
        Log::Error("Window: could not create an OpenGL 3.3 core context: {}", SDL_GetError());
        _ready = false;
        return;
    }
    // The smallest height follows the game's shape: for 1080x1920 it is 180 * 1920 / 1080 = 320.
    // Multiplying first keeps the integer division from losing the ratio, and max guards against a
    // width of 0.
    SDL_SetWindowMinimumSize(_window->Handle, MIN_WINDOW_WIDTH,
                             MIN_WINDOW_WIDTH * _config.Height / std::max(1, _config.Width));
    _renderer = Renderer::Create(RendererKind::Gl);
    SDL_GL_SetSwapInterval(1);
    // Needs the window and the final renderer, which is told the present area here; it also fills
    // in the drawable size logged below.
    UpdateGameArea();
    SDL_StartTextInput();
    Log::Info("Window: {}x{}, OpenGL {}", _drawableWidth, _drawableHeight,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

App::~App() {
    // Objects end first, while the world, the hooks and the window they may use are still there.
    _runtime.DestroyAll();
    RunHooks(FramePhase::Shutdown);
    // Frees whatever the hooks captured while the default world is still set.
    _hooks.clear();
    DefaultWorld::Set(nullptr);
    // An App created later may have taken the pointer over; it is then left alone.
    if (g_app == this) g_app = nullptr;
}

App* App::Current() { return g_app; }

int App::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void App::RemoveFrameHook(int id) {
    // Marked only: a hook may remove itself (or another) while hooks run.
    for (auto& h : _hooks)
        if (h.Id == id) h.Removed = true;
    // While hooks run, the erasing is left to the end of RunHooks, so the indices of its loop stay
    // valid. An unknown id changes nothing.
    if (!_runningHooks) std::erase_if(_hooks, [](const Hook& h) { return h.Removed; });
}

void App::RunHooks(FramePhase phase) {
    _runningHooks = true;
    // Index loop: a hook may add hooks, which then run from the next frame on.
    for (size_t i = 0, n = _hooks.size(); i < n; ++i) {
        Hook& hook = _hooks[i];
        // Removed is tested just before the call, so a hook removed by an earlier one in the same
        // pass no longer runs.
        if (hook.Phase == phase && !hook.Removed) Guard("Frame hook", hook.Fn);
    }
    _runningHooks = false;
    std::erase_if(_hooks, [](const Hook& h) { return h.Removed; });
}

// From here on _width and _height are the size of the game's area in drawable pixels, no longer
// the configured size, which only gives the shape. Without a window the configured size stays.
void App::UpdateGameArea() {
    if (!_window) return;
    SDL_GL_GetDrawableSize(_window->Handle, &_drawableWidth, &_drawableHeight);
    _gameArea = WindowFit::Letterbox({_drawableWidth, _drawableHeight}, {_config.Width, _config.Height});
    _width = _gameArea.Width;
    _height = _gameArea.Height;
    _renderer->SetPresentArea({_drawableWidth, _drawableHeight}, {_gameArea.X, _gameArea.Y});
}

void App::PumpWindowEvents() {
    if (!_window) return;
    // Mouse events come in window points; everything else works in drawable pixels (HiDPI: more of them),
    // from the corner of the game's area.
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(_window->Handle, &pointsW, &pointsH);
    // With a window 800 points wide and 1600 pixels to draw on, the factor is 2: a mouse at x =
    // 100 is pixel 200, and 160 in the game when the area starts at 40. Positions left of or above
    // the area come out negative and are passed on so. A window of zero size uses 1 to avoid
    // dividing by zero.
    const glm::vec2 toPixels =
        pointsW > 0 && pointsH > 0
            ? glm::vec2(static_cast<float>(_drawableWidth) / static_cast<float>(pointsW),
                        static_cast<float>(_drawableHeight) / static_cast<float>(pointsH))
            : glm::vec2(1.0f);
    const glm::vec2 corner(static_cast<float>(_gameArea.X), static_cast<float>(_gameArea.Y));
    auto toGame = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * toPixels - corner;
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // The frame under way still runs to its end; Run looks at _quit between frames.
            case SDL_QUIT: _quit = true; break;
            case SDL_MOUSEMOTION:
                Input::FeedPointerMove(toGame(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    // The position goes first, so that the press or release counts at its own
                    // place and not at that of the last move.
                    Input::FeedPointerMove(toGame(event.button.x, event.button.y));
                    Input::FeedPointerButton(event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: Input::FeedKey(event.key.keysym.sym, event.type == SDL_KEYDOWN); break;
            case SDL_TEXTINPUT: Input::FeedText(event.text.text); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    UpdateGameArea();
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    AppFocus::Notify(true);
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    AppFocus::Notify(false);
                break;
            default: break;
        }
    }
}

void App::RenderFrame() {
    // The level as it stands when drawing starts: a change made in this frame's updates shows in it.
    _renderer->SetQualityLevel(QualityLevel::Get());
    _renderer->BeginFrame(_width, _height, {0.09f, 0.11f, 0.16f, 1.0f});
    RunHooks(FramePhase::Render);
    _renderer->EndFrame();
    if (_window && _window->Context) SDL_GL_SwapWindow(_window->Handle);
}

// Turns uneven frame times into whole steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 makes two steps and leaves 0.01; a second such frame then makes three.
void App::RunSimulation() {
    const double step = _config.SimulationStep;
    // Written as a negation so that NaN is turned away too. A step of 0 would never use up the
    // backlog.
    if (!(step > 0.0)) {
        Log::Error("App: the simulation step must be above 0, not {}", step);
        return;
    }
    // Frame times are floats: a frame a hair short of a whole number of steps still makes them.
    const double slack = step * 1e-4;
    // A step allowed by the slack leaves the backlog slightly below zero, so the borrowed time is
    // paid back by later frames.
    _simulationBacklog += Time::DeltaTime();
    int steps = 0;
    while (_simulationBacklog + slack >= step) {
        // Reached only when one more step is due than allowed. The remaining backlog is dropped,
        // so a slow frame cannot pile up ever more steps for the next ones; _simulationTime does
        // not count the dropped time.
        if (steps == _config.MaxSimulationSteps) {
            _simulationBacklog = 0.0;
            break;
        }
        _simulationBacklog -= step;
        _simulationTime += step;
        _world.Update(static_cast<float>(step), _simulationTime);
        // Runs once per step, so a frame may call these hooks several times or not at all.
        RunHooks(FramePhase::Simulation);
        ++steps;
    }
}

// The order matters: input is read before any update uses it, the world advances between the
// objects' update and late update, and drawing follows all of them, so it shows this frame's
// state.
void App::Step(float unscaledDelta) {
    Input::NewFrame();
    PumpWindowEvents();
    RunHooks(FramePhase::Input);
    _runtime.BeginFrame(unscaledDelta);
    _runtime.RunStart();
    _runtime.RunUpdate();
    _runtime.RunRoutinesAndTimers();
    RunSimulation();
    _runtime.RunLateUpdate();
    RunHooks(FramePhase::PostLateUpdate);
    RenderFrame();
    _runtime.EndFrame();
    RunHooks(FramePhase::EndOfFrame);
}

// A negative count runs until the game quits; 0 makes no step and still returns 0. Headless frames
// use the fixed step and do not wait for the clock.
int App::Run(int frames) {
    if (!_ready) return 1;
    if (_config.Headless) {
        for (int i = 0; (frames < 0 || i < frames) && !_quit; ++i) Step(_config.FixedStep);
        return 0;
    }
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    for (int i = 0; (frames < 0 || i < frames) && !_quit; ++i) {
        uint64_t now = SDL_GetPerformanceCounter();
        float delta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        // The first measured time would be close to zero, as the clock was read just before the
        // loop.
        Step(i == 0 ? _config.FixedStep : delta);
        if (int fps = Time::TargetFrameRate(); fps > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            double budget = 1.0 / fps;
            // At 50 frames per second the budget is 0.02 s; after 0.0125 s of work the wait is 7.5
            // ms, cut to 7. The wait is part of the next frame's delta, because now is read after
            // it.
            if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace Engine
