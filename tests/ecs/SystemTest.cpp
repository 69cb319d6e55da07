/*
 * Checks how a World runs its systems: the order of create, update and destroy steps, switching
 * systems and groups off, reporting of exceptions, and removal while an update is running.
 * Recorder systems append a line for each step to the vector that g_trace points at, and the Trace
 * fixture owns that vector. The tests then compare the whole list, so a missing, repeated or
 * misplaced step fails. The fixture has to outlive the World, because tearing the World down still
 * records destroy lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;

namespace {

// Set by the Trace fixture for the length of one test. Recorder uses it without a null check, so
// it works only inside such a test.
std::vector<std::string>* g_trace = nullptr;

struct Recorder : Ecs::System {
    std::string Label;
    explicit Recorder(std::string label) : Label(std::move(label)) {}
    void OnCreate() override { g_trace->push_back(Label + ".create"); }
    void OnUpdate() override {
        // Whole milliseconds keep the text comparable: a step of 0.016 s is written as dt=16.
        g_trace->push_back(Label + ".update dt=" + std::to_string(int(World().Time().DeltaTime * 1000)));
    }
    void OnDestroy() override { g_trace->push_back(Label + ".destroy"); }
};

struct Thrower : Ecs::System {
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

struct Trace : ::testing::Test {
    std::vector<std::string> Lines;
    std::vector<std::string> Errors;
    Trace() { g_trace = &Lines; }
    ~Trace() override { g_trace = nullptr; }
};

}  // namespace

using EcsSystems = Trace;

TEST_F(EcsSystems, GroupsRunInTheOrderAddedAndCanBeSwitchedOff) {
    {
        // The inner scope ends the world before the comparison, so that the destroy lines are
        // already in Lines.
        Ecs::World world;
        world.SetErrorSink([this](std::string_view m) { Errors.emplace_back(m); });
        auto& battle = world.Simulation().AddSystem<Ecs::SystemGroup>();
        battle.AddSystem<Recorder>("a");
        battle.AddSystem<Recorder>("b");
        world.Simulation().AddSystem<Recorder>("c");
        world.Update(0.016f, 1.0);
        EXPECT_EQ(world.Time().ElapsedTime, 1.0);
        battle.Enabled = false;
        world.Update(0.020f, 1.02);
        battle.Enabled = true;
        // GetSystem returns the first system of the type, here "a", so the third update runs only
        // "b" and "c".
        battle.GetSystem<Recorder>()->Enabled = false;
        world.Update(0.030f, 1.05);
        EXPECT_TRUE(Errors.empty());
    }
    std::vector<std::string> expected = {
        "a.create",       "b.create",       "c.create",        //
        "a.update dt=16", "b.update dt=16", "c.update dt=16",  //
        "c.update dt=20",                                      //
        "b.update dt=30", "c.update dt=30",                    //
        "c.destroy",      "b.destroy",      "a.destroy",       // world teardown, reverse order
    };
    EXPECT_EQ(Lines, expected);
}

TEST_F(EcsSystems, AnExceptionIsReportedAndTheNextSystemRuns) {
    Ecs::World world;
    world.SetErrorSink([this](std::string_view m) { Errors.emplace_back(m); });
    world.Simulation().AddSystem<Thrower>();
    world.Simulation().AddSystem<Recorder>("after");
    world.Update(0.001f, 0.0);
    world.Update(0.002f, 0.0);
    // One error for each of the two updates: a system that throws is not dropped and is tried
    // again next time.
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_NE(Errors[0].find("Thrower.OnUpdate: boom"), std::string::npos) << Errors[0];
    EXPECT_EQ(Lines, (std::vector<std::string>{"after.create", "after.update dt=1", "after.update dt=2"}));
}

TEST_F(EcsSystems, RemovingASystemRunsItsDestroyStep) {
    Ecs::World world;
    auto& r = world.Simulation().AddSystem<Recorder>("x");
    world.Simulation().RemoveSystem(r);
    world.Update(0.0f, 0.0);
    // There is no update line although Update was called, so the system was out of the loop by
    // then.
    EXPECT_EQ(Lines, (std::vector<std::string>{"x.create", "x.destroy"}));
    EXPECT_TRUE(world.Simulation().Systems().empty());
}

namespace {

// Removes the systems it is given from its group during its update, then keeps using itself.
struct Remover : Recorder {
    std::vector<Ecs::System*> Victims;
    Remover() : Recorder("remover") {}
    void OnUpdate() override {
        // May remove the system that is running right now, so its object must stay alive until
        // OnUpdate has returned.
        for (Ecs::System* v : Victims) World().Simulation().RemoveSystem(*v);
        // The pointers would dangle once the removed systems are destroyed after the loop.
        Victims.clear();
        Recorder::OnUpdate();  // reads the system's own members after it removed itself
    }
};

}  // namespace

TEST_F(EcsSystems, SystemsRemovedDuringTheUpdateStopAtOnceAndAreDestroyedAfterTheLoop) {
    Ecs::World world;
    auto& group = world.Simulation();
    auto& a = group.AddSystem<Recorder>("a");
    auto& remover = group.AddSystem<Remover>();
    auto& b = group.AddSystem<Recorder>("b");
    auto& c = group.AddSystem<Recorder>("c");
    // An earlier one, itself and a later one: the systems after it must neither be skipped nor run twice.
    remover.Victims = {&a, &remover, &c};
    world.Update(0.001f, 0.0);
    EXPECT_EQ(group.GetSystem<Remover>(), nullptr);
    world.Update(0.002f, 0.0);
    // "a" has already updated when it is removed, while "c" comes later in the order and gets no
    // update at all. The destroy lines follow the order of the Victims list.
    const std::vector<std::string> expected = {
        "a.create",         "remover.create",   "b.create",          "c.create",  //
        "a.update dt=1",    "remover.update dt=1", "b.update dt=1",               // c is already gone
        "a.destroy",        "remover.destroy",  "c.destroy",                      // after the loop
        "b.update dt=2",
    };
    EXPECT_EQ(Lines, expected);
    ASSERT_EQ(group.Systems().size(), 1u);
    EXPECT_EQ(group.Systems()[0].get(), &b);
}
