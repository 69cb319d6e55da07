/*
 * Steps a Runtime by hand and checks the order of behaviour callbacks, delayed destruction, scene
 * loads and timers. Probe behaviours append their steps to one global event list, which the
 * fixture empties before each test and the tests compare with the expected sequence. Creation and
 * activation steps appear at once, while Start, updates, timers, destruction and successful scene
 * loads need a call of Frame. Several tests therefore check the state both before and after a
 * frame.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"

using namespace Engine;

namespace {

// Global because probes live in nodes owned by the runtime and have no link to the test. It
// outlives a single test, so SetUp has to clear it.
std::vector<std::string> g_events;

// Records every lifecycle step it goes through as "<tag>:<step>".
class Probe : public Behaviour {
public:
    explicit Probe(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
    bool ThrowInUpdate = false;

protected:
    void Awake() override { g_events.push_back(Tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(Tag + ":OnEnable"); }
    void Start() override { g_events.push_back(Tag + ":Start"); }
    void Update() override {
        g_events.push_back(Tag + ":Update");
        // Thrown after the event is recorded, so a failing update still shows up in the list.
        if (ThrowInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { g_events.push_back(Tag + ":LateUpdate"); }
    void OnDisable() override { g_events.push_back(Tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(Tag + ":OnDestroy"); }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Runtime runtime;
    void Frame() { runtime.Step(1.0f / 60.0f); }
};

}  // namespace

TEST_F(RuntimeTest, LifecycleRunsInOrderWithCreationInsideInstantiate) {
    // The build function runs inside Instantiate and Awake and OnEnable follow before it returns,
    // so both events are there without a frame.
    Node* node = runtime.Instantiate("a", [](Node& n) {
        n.AddBehaviour<Probe>("a");
        // Creation waits until the whole prefab is built.
        EXPECT_TRUE(g_events.empty());
    });
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frame();
    Frame();
    // Switching off and on again gives OnDisable and OnEnable at once; Awake and Start aren't
    // repeated.
    node->SetActive(false);
    node->SetActive(true);
    node->Destroy();
    EXPECT_TRUE(Ref<Node>(node).IsAlive());  // destroyed at the end of the frame, not at once
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                                  "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnEnable",
                                                  // on its way out: no more updates, then the destroy steps
                                                  "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(RuntimeTest, InactiveNodesWakeOnFirstActivationAndDestroyTakesChildren) {
    Node* parent = runtime.CreateNode("parent");
    Node* child = runtime.CreateNode("child", parent);
    parent->SetActive(false);
    // The child itself was not deactivated, but its parent was, and that is enough to hold back
    // Awake until the parent becomes active.
    child->AddBehaviour<Probe>("c");
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    // Taken before the destruction, because the raw pointer can't be used afterwards to ask
    // whether the node still exists.
    Ref<Node> childRef(child);
    parent->Destroy();
    Frame();
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(runtime.Find("parent"), nullptr);
    EXPECT_EQ(g_events.back(), "c:OnDestroy");
}

TEST_F(RuntimeTest, AnExceptionInOneBehaviourIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Node* a = runtime.CreateNode("a");
    a->AddBehaviour<Probe>("a")->ThrowInUpdate = true;
    // Created after the failing probe. Both its Update and its LateUpdate must appear, so the
    // exception may end neither the update pass nor the frame.
    runtime.CreateNode("b")->AddBehaviour<Probe>("b");
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "b:Update"), g_events.end());
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "b:LateUpdate"), g_events.end());
}

TEST_F(RuntimeTest, SceneLoadsByNameOrPathCompleteOnALaterFrameAndKeepSurvivors) {
    int built = 0;
    runtime.RegisterScene({"Login", "VantorECS/Scenes/Login", [&](Runtime& r) {
                               ++built;
                               r.CreateNode("login-root")->AddBehaviour<Probe>("login");
                           }});
    runtime.RegisterScene({"Main", "Scenes/Main", [&](Runtime& r) { r.CreateNode("main-root"); }});
    // Three kinds of node are followed: "keeper" outlives the loads, "doomed" goes with the first
    // one, and the scenes' own roots go when the next scene replaces them.
    Node* keeper = runtime.CreateNode("keeper");
    keeper->DontDestroyOnLoad();
    runtime.CreateNode("doomed");

    std::vector<std::string> loaded;
    runtime.AddSceneLoadedListener([&](const SceneDefinition& s) { loaded.push_back(s.Name); });

    // Each scene is loaded once by its path and once by its name. Login is therefore built twice,
    // and Main is the scene left at the end.
    for (const char* key : {"VantorECS/Scenes/Login", "Main", "Login", "Scenes/Main"}) {
        // Asked for between two frames, so the very next frame completes it; a load asked for
        // inside an update takes one frame longer.
        auto op = runtime.LoadSceneAsync(key);
        EXPECT_FALSE(op->IsDone()) << key;
        Frame();
        EXPECT_TRUE(op->IsDone()) << key;
        EXPECT_FALSE(op->Failed()) << key;
        EXPECT_TRUE(runtime.IsActiveScene(key)) << key;
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"Login", "Main", "Login", "Main"}));
    EXPECT_EQ(built, 2);
    EXPECT_NE(runtime.Find("keeper"), nullptr);
    EXPECT_EQ(runtime.Find("doomed"), nullptr);
    EXPECT_NE(runtime.Find("main-root"), nullptr);
    EXPECT_EQ(runtime.Find("login-root"), nullptr);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "login:OnDestroy"), g_events.end());
}

namespace {
class Loader : public Behaviour {
public:
    std::shared_ptr<SceneLoadOperation> Operation;

protected:
    void Update() override {
        // Keeps the operation, so the load is asked for in the first update and not again in later
        // ones.
        if (!Operation) Operation = GetNode().GetRuntime().LoadSceneAsync("Next");
    }
};
}  // namespace

TEST_F(RuntimeTest, ALoadAskedForDuringAFrameCompletesAtTheEndOfTheNextOne) {
    runtime.RegisterScene({"Next", "Scenes/Next", [](Runtime&) {}});
    Node* keeper = runtime.CreateNode("loader");
    // The behaviour has to survive the load it asks for, since the test reads its operation
    // afterwards.
    keeper->DontDestroyOnLoad();
    auto* loader = keeper->AddBehaviour<Loader>();
    Frame();
    ASSERT_TRUE(loader->Operation);
    EXPECT_FALSE(loader->Operation->IsDone());
    Frame();
    EXPECT_TRUE(loader->Operation->IsDone());
}

TEST_F(RuntimeTest, LoadingAnUnknownSceneFailsWithALogLine) {
    LogCapture log;
    // An unknown name fails inside the call: the operation comes back done and failed, and no
    // frame is needed.
    auto op = runtime.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(RuntimeTest, DontDestroyOnLoadOnAChildWarnsAndDoesNothing) {
    LogCapture log;
    Node* root = runtime.CreateNode("root");
    Node* child = runtime.CreateNode("child", root);
    child->DontDestroyOnLoad();
    EXPECT_FALSE(child->SurvivesLoads());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only works for root objects"));
}

TEST_F(RuntimeTest, TimersFireOnScaledTimeAndStopWithTheirOwner) {
    Node* node = runtime.CreateNode("timer");
    auto* probe = node->AddBehaviour<Probe>("t");
    int once = 0, repeats = 0;
    probe->Invoke([&] { ++once; }, 0.5f);
    probe->InvokeRepeating([&] { ++repeats; }, 0.0f, 0.25f);
    // Sixty steps of 1/60 s. The single timer fires once at 0.5 s and doesn't return in the second
    // half.
    for (int i = 0; i < 60; ++i) Frame();  // one second
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 5);  // at 0 (the next frame), 0.25, 0.5, 0.75 and 1.0
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(repeats, 5);
    Time::SetTimeScale(1);
    // Another second at normal speed would bring more repeats if the timer outlived its node, so
    // the count staying at 5 shows it stopped.
    node->Destroy();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(repeats, 5);
}

TEST_F(RuntimeTest, ATimerMayStartMoreTimersWhileItRuns) {
    auto* probe = runtime.CreateNode("timer")->AddBehaviour<Probe>("t");
    std::vector<int> fired;
    probe->Invoke(
        [&] {
            fired.push_back(1);
            // Adds 100 timers while the timer that adds them is still running, so its callback and
            // captures must survive the growth. `i` is captured by value because the loop is over
            // when the new timers fire.
            for (int i = 0; i < 100; ++i) probe->Invoke([&, i] { fired.push_back(100 + i); }, 0.0f);
        },
        0.0f);
    Frame();
    // Timers with zero delay started during a frame wait for the next one; otherwise the new ones
    // would already be in the list.
    EXPECT_EQ(fired, std::vector<int>{1});
    Frame();
    // 1 + 100 entries, and the last is 100 + 99 = 199, so timers due together fire in the order
    // they were started.
    EXPECT_EQ(fired.size(), 101u);
    EXPECT_EQ(fired.back(), 199);
}
