#include "engine/app/App.h"

#include <gtest/gtest.h>

#include "ecs/System.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

std::vector<std::string> g_order;

class Stepper : public Behaviour {
protected:
    void Start() override { g_order.push_back("Start"); }
    void Update() override {
        g_order.push_back("Update");
        if (Time::FrameCount() == 1) StartRoutine(Tick());
    }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
    Routine Tick() {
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
    app.World().Simulation().AddSystem<DeltaProbe>().Seen = &seen;
    app.Step(0.1f);
    Time::SetTimeScale(0.5f);
    app.Step(0.1f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0.1f);
    EXPECT_FLOAT_EQ(seen[1], 0.05f);
}

TEST(App, ObjectsEndWhileTheDefaultWorldStillExists) {
    struct Holder : Behaviour {
        bool* WorldWasApps = nullptr;
        Ecs::World* Apps = nullptr;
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
