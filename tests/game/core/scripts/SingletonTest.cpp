/*
 * Checks when singleton instances and pooled objects come into use, are replaced and go away.
 * Tests that need nodes build their own Runtime, create nodes in it and call Step to finish a
 * frame, which is when a pending destroy takes effect. Several cases turn on that gap, in which a
 * destroyed node still exists but must no longer count. The current instance and the installed
 * table are static state, reached through the class and not through the Runtime.
 */
#include "game/core/scripts/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/core/scripts/ObjectPool.h"
#include "game/core/scripts/SingletonScriptable.h"

using namespace Engine;
using Core::DesignPattern::ObjectPool;
using Core::DesignPattern::Singleton;
using Core::DesignPattern::SingletonScriptable;

namespace {

class Manager : public Singleton<Manager> {
public:
    // Kept per instance, so a test can see that the duplicate's own Awake ran once.
    int OwnStepsRun = 0;

protected:
    void Awake() override {
        // The base step settles whether this instance is the current one or a duplicate, so it
        // comes before the override's own work.
        Singleton<Manager>::Awake();
        ++OwnStepsRun;  // the override goes on after the base step, duplicates included
    }
};

struct Table : SingletonScriptable<Table> {
    int Id = 0;
};

class Pooled : public Behaviour {};

// The behaviour and its load setting are put in place inside the build callback. The child lets a
// test check that the surviving node keeps its subtree.
Node* MakeManager(Runtime& runtime, const char* name, bool destroyOnLoad = true) {
    return runtime.Instantiate(name, [&](Node& n) {
        n.AddBehaviour<Manager>()->SetDestroyOnLoad(destroyOnLoad);
        runtime.CreateNode("child", &n);
    });
}

}  // namespace

TEST(Singleton, TheFirstInstanceWinsAndADuplicateGoesAtTheEndOfTheFrame) {
    Runtime runtime;
    Node* first = MakeManager(runtime, "first");
    Node* second = MakeManager(runtime, "second");
    auto* duplicate = second->GetBehaviour<Manager>();
    EXPECT_EQ(Manager::Instance().Get(), first->GetBehaviour<Manager>());
    EXPECT_EQ(duplicate->OwnStepsRun, 1);
    // The duplicate is only marked during the frame, so code that has just created it can still
    // use the pointer until the next Step.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_TRUE(Ref<Node>(second).IsAlive());
    runtime.Step(0.016f);
    EXPECT_EQ(runtime.Find("second"), nullptr);
    EXPECT_EQ(runtime.Find("first/child"), first->Child(0));
    EXPECT_EQ(Manager::Instance().Get(), first->GetBehaviour<Manager>());
}

TEST(Singleton, AReplacementMadeInTheFrameItsPredecessorIsDestroyedTakesOver) {
    Runtime runtime;
    Node* old = MakeManager(runtime, "old");
    // Destroy only marks the node, so both managers exist when the new one awakes. If the old one
    // still counted, the new one would be marked as a duplicate and no manager would be left after
    // the step.
    old->Destroy();
    Node* fresh = MakeManager(runtime, "fresh");
    EXPECT_FALSE(fresh->IsDestroyPending());
    EXPECT_EQ(Manager::Instance().Get(), fresh->GetBehaviour<Manager>());
    runtime.Step(0.016f);
    EXPECT_EQ(runtime.Find("old"), nullptr);
    EXPECT_EQ(Manager::Instance().Get(), runtime.Find("fresh")->GetBehaviour<Manager>());
}

TEST(Singleton, SurvivesLoadsOnlyWhenAskedAndCopiesInNewScenesDestroyThemselves) {
    Runtime runtime;
    runtime.RegisterScene({"Next", "Scenes/Next", [](Runtime& r) { MakeManager(r, "copy"); }});
    Node* keeper = MakeManager(runtime, "keeper", false);
    auto* kept = keeper->GetBehaviour<Manager>();
    runtime.LoadSceneAsync("Next");
    // The load runs over several frames, and the copy built by the scene also needs the end of a
    // frame to disappear.
    for (int i = 0; i < 3; ++i) runtime.Step(0.016f);
    EXPECT_EQ(Manager::Instance().Get(), kept);
    EXPECT_EQ(runtime.Find("copy"), nullptr);
}

TEST(Singleton, WithoutASurvivorTheInstanceIsNotAliveUntilTheNewSceneMakesOne) {
    Runtime runtime;
    // Starts as true, so a false at the end proves both that the scene was built and that it found
    // no instance.
    bool aliveWhileBuilding = true;
    runtime.RegisterScene({"Next", "Scenes/Next", [&](Runtime& r) {
                               aliveWhileBuilding = Manager::HasInstance();
                               MakeManager(r, "fresh");
                           }});
    MakeManager(runtime, "old");
    runtime.LoadSceneAsync("Next");
    for (int i = 0; i < 3; ++i) runtime.Step(0.016f);
    EXPECT_FALSE(aliveWhileBuilding);
    EXPECT_EQ(Manager::Instance().Get(), runtime.Find("fresh")->GetBehaviour<Manager>());
}

TEST(SingletonScriptable, TheFirstInstalledTableStays) {
    // The first table installed stays, so one left by an earlier test in the same process would
    // make both Init calls below do nothing.
    Table::ResetForTests();
    auto a = std::make_shared<Table>();
    a->Id = 1;
    auto b = std::make_shared<Table>();
    b->Id = 2;
    Table::Init(a);
    Table::Init(b);
    EXPECT_EQ(Table::Instance()->Id, 1);
}

TEST(ObjectPool, ReusesInactiveObjectsAndMakesNewOnesOnlyWhenAllAreTaken) {
    Runtime runtime;
    Node* container = runtime.CreateNode("pool");
    // The pool gets a name and a function that prepares each new node, plus the node to put them
    // under.
    ObjectPool<Pooled> pool({"item", [](Node& n) { n.AddBehaviour<Pooled>(); }}, container);
    Pooled* a = pool.Get(true);
    Pooled* b = pool.Get(false);  // all active: a new one, returned inactive
    EXPECT_NE(a, b);
    EXPECT_FALSE(b->GetNode().ActiveSelf());
    // An object handed out inactive still counts as free, so a caller must activate it before the
    // next Get or receive the same one twice.
    EXPECT_EQ(pool.Get(false), b);  // the same inactive one again
    EXPECT_EQ(pool.GetObjects().size(), 2u);
    EXPECT_EQ(&b->GetNode().Parent()[0], container);

    pool.DeActive(a);
    // Taking a out of use leaves none active, because b was never activated.
    EXPECT_EQ(pool.GetActiveObjects().size(), 0u);
    Runtime other;  // an object of another pool: not ours, nothing changes
    (void)other;
    pool.Active(a);
    EXPECT_EQ(pool.GetActiveObjects(), (std::vector<Pooled*>{a}));
    pool.DeActives();
    EXPECT_TRUE(pool.GetActiveObjects().empty());
    pool.Remove(a);
    EXPECT_EQ(pool.GetObjects().size(), 1u);
    EXPECT_TRUE(Ref<Pooled>(a).IsAlive());  // Remove neither destroys nor deactivates
}

TEST(ObjectPool, DeActiveOfAStrangerChangesNothingAndDeadEntriesAreSkipped) {
    Runtime runtime;
    ObjectPool<Pooled> pool({"item", [](Node& n) { n.AddBehaviour<Pooled>(); }}, nullptr);
    Pooled* stranger = runtime.CreateNode("stranger")->AddBehaviour<Pooled>();
    pool.DeActive(stranger);
    // Had the pool acted on any object passed to it, this node would now be inactive.
    EXPECT_TRUE(stranger->GetNode().ActiveSelf());

    Pooled* a = pool.Get(false);
    a->DestroyNode();
    // Still there until the end of the frame, but on its way out: not handed out again.
    Pooled* meanwhile = pool.Get(false);
    EXPECT_NE(meanwhile, a);
    runtime.Step(0.016f);
    EXPECT_EQ(pool.GetObjects().size(), 2u);  // the destroyed one stays as a dead entry
    EXPECT_EQ(pool.Get(true), meanwhile);
    // One entry is dead and the other was just activated, so the pool has to make a third.
    Pooled* fresh = pool.Get(true);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(pool.GetObjects().size(), 3u);
    // The list keeps the order of creation and leaves out the dead entry in front.
    EXPECT_EQ(pool.GetActiveObjects(), (std::vector<Pooled*>{meanwhile, fresh}));
}
