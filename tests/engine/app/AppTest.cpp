/*
 * Runs the App frame by frame without a window and checks the order of steps in a frame, the fixed
 * simulation step, quitting, and teardown. Step takes the real frame time, scales it and spends it
 * in simulation steps of 1/60 s, so a frame may run several steps or none. Probes write into
 * variables owned by the test through raw pointers or captured references, which are set before
 * the first frame. The last test asks for a window with no display and expects a refusal with an
 * explanation.
 */
#include "engine/app/App.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ecs/System.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

// Shared by the hooks and the Stepper, so a test that uses it has to clear it first.
std::vector<std::string> g_order;

class Stepper : public Behaviour {
protected:
    void Start() override { g_order.push_back("Start"); }
    void Update() override {
        g_order.push_back("Update");
        // Limits the routine to a single start, in the first frame.
        if (Time::FrameCount() == 1) StartRoutine(Tick());
    }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
    Routine Tick() {
        // Suspends until the following frame, so "Routine" shows up in the second frame, after
        // Update and before Simulation.
        co_await NextFrame();
        g_order.push_back("Routine");
    }
};

}  // namespace

TEST(App, AHeadlessFrameRunsItsStepsInOrder) {
    g_order.clear();
    App app;
    ASSERT_TRUE(app.IsHeadless());
    for (auto [phase, name] : {std::pair{FramePhase::Input, "Input"}, {FramePhase::Simulation, "Simulation"},
                               {FramePhase::PostLateUpdate, "PostLateUpdate"}, {FramePhase::Render, "Render"},
                               {FramePhase::EndOfFrame, "EndOfFrame"}}) {
        app.AddFrameHook(phase, [n = std::string(name)] { g_order.push_back(n); });
    }
    app.GetRuntime().CreateNode("stepper")->AddBehaviour<Stepper>();
    // Exactly one simulation step's worth of time, so "Simulation" appears once in each frame.
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
    std::vector<std::string> expected = {"Input",  "Start",      "Update",         "Simulation", "LateUpdate",
                                         "PostLateUpdate", "Render", "EndOfFrame",
                                         "Input", "Update", "Routine", "Simulation", "LateUpdate",
                                         "PostLateUpdate", "Render", "EndOfFrame"};
    EXPECT_EQ(g_order, expected);
}

TEST(App, RunStopsAfterTheFramesAskedOrOnQuit) {
    App app;
    int frames = 0;
    app.AddFrameHook(FramePhase::EndOfFrame, [&] {
        // The count runs on across both calls: Run(3) stops at 3, and Run(100) ends after two more
        // frames, when the fifth asks to quit.
        if (++frames == 5) app.RequestQuit();
    });
    EXPECT_EQ(app.Run(3), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(app.Run(100), 0);
    EXPECT_EQ(frames, 5);
}

namespace {

struct DeltaProbe : Ecs::System {
    std::vector<float>* Seen = nullptr;
    void OnUpdate() override { Seen->push_back(World().Time().DeltaTime); }
};

}  // namespace

TEST(App, StepsTheDefaultWorldWithScaledTimeAfterRoutines) {
    App app;
    EXPECT_EQ(&DefaultWorld::Get(), &app.World());
    std::vector<float> seen;
    // Seen has no default target, so it is set here, before a step can run the system.
    app.World().Simulation().AddSystem<DeltaProbe>().Seen = &seen;
    app.Step(0.1f);
    EXPECT_EQ(seen.size(), 6u);  // 0.1 s in steps of 1/60
    Time::SetTimeScale(0.5f);
    // 0.1 s at half speed is 0.05 s, or three more steps: 6 + 3 = 9. Scaling changes the number of
    // steps, not their length.
    app.Step(0.1f);
    ASSERT_EQ(seen.size(), 9u);  // 0.05 s of scaled time
    for (float dt : seen) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    Time::SetTimeScale(0.0f);
    app.Step(0.1f);
    EXPECT_EQ(seen.size(), 9u);  // paused
    // The scale is set on Time rather than on app, so it is put back to normal for whatever runs
    // next.
    Time::SetTimeScale(1.0f);
}

namespace {

// Something that moves non-linearly with its step, so a variable step would drift from a fixed one.
struct Drift : Ecs::System {
    double* Position = nullptr;
    int* Steps = nullptr;
    std::vector<double>* Times = nullptr;
    void OnUpdate() override {
        float dt = World().Time().DeltaTime;
        *Position = *Position * (1.0 - 0.5 * dt) + std::sin(*Position + 3.0 * dt);
        ++*Steps;
        // The elapsed times are kept as well, so runs must agree on when each step happened and
        // not just on the final state.
        Times->push_back(World().Time().ElapsedTime);
    }
};

}  // namespace

// A second of play at 30, 60 and 144 frames a second (and at uneven frame times) gives the same steps and
// the same state to the last bit; a hitch runs at most the step limit and drops the rest.
TEST(App, TheSimulationRunsOnAFixedStepWhateverTheFrameRate) {
    struct Run {
        double Position = 0.25;
        int Steps = 0;
        int SimulationHooks = 0;
        std::vector<double> Times;
    };
    auto play = [](const std::vector<float>& frames) {
        // Declared before app, so it is still alive while app shuts down with pointers into it.
        Run run;
        App app;
        auto& drift = app.World().Simulation().AddSystem<Drift>();
        drift.Position = &run.Position;
        drift.Steps = &run.Steps;
        drift.Times = &run.Times;
        app.AddFrameHook(FramePhase::Simulation, [&run] { ++run.SimulationHooks; });
        for (float dt : frames) app.Step(dt);
        return run;
    };
    auto even = [](int fps) { return std::vector<float>(size_t(fps), 1.0f / float(fps)); };
    std::vector<float> uneven;
    // 25 frames of 0.028 s and 25 of 0.012 s: 0.7 + 0.3 = 1 s, the same span as the even runs.
    for (int i = 0; i < 50; ++i) uneven.push_back(i % 2 ? 0.012f : 0.028f);

    const Run at60 = play(even(60));
    EXPECT_EQ(at60.Steps, 60);
    EXPECT_EQ(at60.SimulationHooks, 60);
    for (auto frames : {even(30), even(144), uneven}) {
        const Run other = play(frames);
        EXPECT_EQ(other.Steps, 60);
        // Simulation hooks follow the steps and not the frames: at 30 frames a second there are 60
        // calls in 30 frames.
        EXPECT_EQ(other.SimulationHooks, 60);
        // Compared exactly, with no tolerance, since the same steps must give the same bits.
        EXPECT_EQ(other.Position, at60.Position);
        EXPECT_EQ(other.Times, at60.Times);
    }

    // 0.3 s would be 18 steps of 1/60 s; the configured limit cuts that short.
    const Run hitch = play({0.3f});
    EXPECT_EQ(hitch.Steps, AppConfig{}.MaxSimulationSteps);
}

TEST(App, ObjectsEndWhileTheDefaultWorldStillExists) {
    struct Holder : Behaviour {
        bool* WorldWasApps = nullptr;
        Ecs::World* Apps = nullptr;
        // Runs while App is being destroyed, and records whether the default world is still the
        // one that App owned.
        void OnDestroy() override { *WorldWasApps = &DefaultWorld::Get() == Apps; }
    };
    bool worldWasApps = false;
    {
        App app;
        auto* holder = app.GetRuntime().CreateNode("holder")->AddBehaviour<Holder>();
        holder->WorldWasApps = &worldWasApps;
        holder->Apps = &app.World();
    }
    EXPECT_TRUE(worldWasApps);
}

// With no display to show a window on, the app says so and what to do, and does not run unseen.
TEST(App, AWindowedAppWithoutADisplayRefusesToStartAndSaysWhy) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names) {
        // The value is copied before unsetenv, which may invalidate the pointer from getenv.
        // Variables that were not set are not saved, so they stay unset afterwards.
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        unsetenv(name);
    }
    // Created before the App so that it catches what the constructor logs.
    LogCapture log;
    {
        AppConfig config;
        config.Headless = false;
        App app(config);
        EXPECT_FALSE(app.IsReady());
        EXPECT_EQ(app.Run(5), 1);
    }
    // The checks above are EXPECTs, which do not leave the test when they fail, so the environment
    // is still restored for later tests.
    for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there is no display"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "--headless"));
}
