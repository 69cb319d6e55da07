/*
 * Runs coroutine routines on a real Runtime in fixed 0.1 s frames and checks when they resume,
 * stop, fail and leave the runtime. The small coroutines write into counters and vectors owned by
 * the test, so a test can see how far a body got. A routine belongs to a Host behaviour, runs at
 * once inside StartRoutine up to its first wait, and goes on during later Step calls.
 * LiveRoutineCount shows after a stop or a fault that nothing stayed behind.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay above `host`: members are initialized in declaration order, and the initializer of
    // `host` creates its node in this runtime.
    Runtime runtime;
    Host* host = runtime.CreateNode("host")->AddBehaviour<Host>();
    // Frames of exactly 0.1 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(0.1f);
    }
};

// The coroutine frame holds just a reference to `done`, so the counter must outlive the routine.
Routine WaitThen(float seconds, bool realtime, int& done) {
    if (realtime) co_await WaitRealtime(seconds);
    else co_await Wait(seconds);
    ++done;
}

Routine Child(std::vector<int>& trace) {
    trace.push_back(1);
    co_await NextFrame();
    trace.push_back(2);
}

// Child's steps fall between Parent's own: 0, then 1 up to the first wait, then 2 and 3 together
// in the next frame.
Routine Parent(std::vector<int>& trace) {
    trace.push_back(0);
    co_await Child(trace);
    trace.push_back(3);
}

Routine Thrower() {
    co_await NextFrame();
    throw std::runtime_error("routine fault");
}

// Ticks before it waits: once inside StartRoutine and once per later frame. It has no end of its
// own, so a test has to stop it.
Routine Count(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

// The restart idiom: stop every routine of the owner (this one too) and start the next, then go on running
// in the stopped frame until the next wait. `ran` is written through the frame after the start.
Routine Restart(Behaviour& owner, Behaviour& next, bool deactivateOwner, int& ticks, int& ran) {
    // Both branches stop the routine whose body is executing right now; the code below still runs
    // in that stopped frame.
    if (deactivateOwner) owner.GetNode().SetActive(false);
    else owner.StopAllRoutines();
    // Lives in the coroutine frame across the start of the next routine, so reading it afterwards
    // touches the frame: 40 + 2 gives the 42 the test looks for.
    int inFrame = 40;
    next.StartRoutine(Count(ticks));
    ran = inFrame + 2;
    co_await NextFrame();
    ran = -1;  // stopped: never resumed
}

Routine ThrowingChild() {
    co_await NextFrame();
    throw std::runtime_error("child fault");
}

Routine AwaitsThrowingChild() { co_await ThrowingChild(); }

}  // namespace

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    int scaled = 0, real = 0;
    host->StartRoutine(WaitThen(1.0f, false, scaled));
    host->StartRoutine(WaitThen(1.0f, true, real));
    // Nine frames make 0.9 s, short of the 1 s both routines wait for; the tenth frame ends both
    // waits.
    Frames(9);
    EXPECT_EQ(scaled, 0);
    Frames(1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);

    // Twenty frames at scale 0 are 2 s of real time and no scaled time, so just the realtime wait
    // of 0.5 s ends.
    Time::SetTimeScale(0);
    host->StartRoutine(WaitThen(0.5f, false, scaled));
    host->StartRoutine(WaitThen(0.5f, true, real));
    Frames(20);
    EXPECT_EQ(scaled, 1);  // scaled time stands still
    EXPECT_EQ(real, 2);
    // Nothing was counted while the scale was 0, so the waiting routine still needs its whole 0.5
    // s, which is five frames.
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_EQ(scaled, 2);
}

TEST_F(RoutineTest, WaitUntilNextFrameAndNestedRoutines) {
    bool flag = false;
    int done = 0;
    // The lambda captures nothing and takes its data as parameters. Parameters are kept in the
    // coroutine frame, while captures would sit in the temporary closure, which is gone after this
    // statement although the routine is still waiting.
    host->StartRoutine([](bool& f, int& d) -> Routine {
        co_await WaitUntil([&f] { return f; });
        ++d;
    }(flag, done));
    Frames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 1);

    std::vector<int> trace;
    host->StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (std::vector<int>{0, 1}));  // runs at once until it first waits
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, RoutinesAwaitOperations) {
    auto op = std::make_shared<AsyncOperation>();
    int done = 0;
    // The shared pointer is taken by value, so the suspended routine holds its own share of the
    // operation.
    host->StartRoutine([](std::shared_ptr<AsyncOperation> o, int& d) -> Routine {
        co_await WaitFor(o);
        ++d;
    }(op, done));
    Frames(2);
    EXPECT_EQ(done, 0);
    op->Complete();
    Frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerDisabledOrDestroyed) {
    int done = 0;
    host->StartRoutine(WaitThen(0.3f, false, done));
    // Deactivating the node ends the routine at once: the live count is 0 before any frame has
    // run. Activating it again doesn't bring the routine back, though ten frames go far past its
    // 0.3 s.
    host->GetNode().SetActive(false);
    EXPECT_EQ(runtime.LiveRoutineCount(), 0u);
    host->GetNode().SetActive(true);
    Frames(10);
    EXPECT_EQ(done, 0);

    host->StartRoutine(WaitThen(0.3f, false, done));
    host->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(done, 0);
    host->SetEnabled(true);

    host->StartRoutine(WaitThen(0.3f, false, done));
    host->DestroyNode();
    Frames(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(runtime.LiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, AFaultingRoutineIsLoggedAndEnds) {
    LogCapture log;
    host->StartRoutine(Thrower());
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine fault"));
    EXPECT_EQ(runtime.LiveRoutineCount(), 0u);
}

// A fault names the behaviour and the node the routine belongs to, wherever in the routine it happened.
TEST_F(RoutineTest, AFaultNamesTheRoutinesOwner) {
    auto* owner = runtime.CreateNode("Spawner")->AddBehaviour<Host>();
    const std::string where = "Routine of " + owner->TypeName() + " on 'Spawner': ";
    struct Case {
        const char* Name;
        std::function<Routine()> Make;
        const char* Error;
    };
    // Each case holds a function that makes the routine, so the coroutine is created when its case
    // runs, under its own trace and log capture.
    const Case cases[] = {
        {"in the body", [] { return Thrower(); }, "routine fault"},
        {"in an awaited routine", [] { return AwaitsThrowingChild(); }, "child fault"},
        {"in a wait predicate",
         [] {
             return []() -> Routine {
                 co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate fault"); });
             }();
         },
         "predicate fault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        owner->StartRoutine(c.Make());
        Frames(3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, where + c.Error));
        EXPECT_EQ(runtime.LiveRoutineCount(), 0u);
    }
}

// Stopping a running routine (by stopping all of its owner's, or by deactivating the owner's node) and
// starting another from inside it must not free the running routine's frame under it.
TEST_F(RoutineTest, ARoutineThatStopsItselfAndStartsAnotherKeepsItsFrameUntilItWaits) {
    auto* next = runtime.CreateNode("next")->AddBehaviour<Host>();
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivating its node" : "stopping all routines");
        auto* owner = runtime.CreateNode("owner")->AddBehaviour<Host>();
        int ticks = 0, ran = 0;
        // Begun at once (outside the routine step) and again from inside a stepped routine.
        owner->StartRoutine(Restart(*owner, *next, deactivate, ticks, ran));
        // StartRoutine returned after Restart reached its first wait, so `ran` is already set and
        // Count has ticked once.
        EXPECT_EQ(ran, 42);
        EXPECT_EQ(ticks, 1);
        // Here the stop comes from a nested routine: StopAllRoutines ends the outer lambda while
        // the Restart it awaits is executing. One frame is enough, since the lambda goes straight
        // from its wait into Restart.
        if (!deactivate) {
            ran = 0;
            owner->StartRoutine([](Behaviour& o, Behaviour& n, int& t, int& r) -> Routine {
                co_await NextFrame();
                co_await Restart(o, n, false, t, r);
            }(*owner, *next, ticks, ran));
            Frames(1);
            EXPECT_EQ(ran, 42);
        }
        // A stopped Restart that was resumed after its wait would set `ran` to -1. With
        // deactivation the single Count reaches 1 + 2 = 3 ticks; in the other case a second Count
        // adds more, hence "at least".
        Frames(2);
        EXPECT_NE(ran, -1);
        EXPECT_GE(ticks, 3);
        // Count loops forever, so it must be stopped here for the live count to reach 0.
        next->StopAllRoutines();
        owner->DestroyNode();
        Frames(1);
        EXPECT_EQ(runtime.LiveRoutineCount(), 0u);
    }
}

TEST_F(RoutineTest, AScenesLoadCanBeAwaited) {
    runtime.RegisterScene({"Main", "Scenes/Main", [](Runtime& r) { r.CreateNode("main"); }});
    Node* keeper = runtime.CreateNode("keeper");
    // A load destroys the nodes that aren't kept, and a routine stops with its owner. Without this
    // the routine would end before it could set `loaded`.
    keeper->DontDestroyOnLoad();
    auto* owner = keeper->AddBehaviour<Host>();
    bool loaded = false;
    owner->StartRoutine([](Runtime& r, bool& l) -> Routine {
        co_await WaitFor(r.LoadSceneAsync("Main"));
        // The node comes from the scene's build function, so finding it shows the scene was built
        // before the routine went on.
        l = r.Find("main") != nullptr;
    }(runtime, loaded));
    Frames(3);
    EXPECT_TRUE(loaded);
}
