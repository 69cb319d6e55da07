// Tweens end with the app they run in: whatever is still running when it closes is stopped without its
// callbacks, so nothing a callback holds on to (a node, a behaviour, a frame's locals) is reached after it is
// gone, and the next app starts with a clean runner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Counts callbacks that ran; each one also writes through a raw pointer into the closed app's objects.
struct Calls {
    int Count = 0;
};

// Owns a buffer its tweens write into, and starts a tween of its own as it ends.
class Fader : public Behaviour {
public:
    Calls* Seen = nullptr;
    std::unique_ptr<float> Level = std::make_unique<float>(1.0f);

    void Begin() {
        float* level = Level.get();
        Tweens::FromTo(1.0f, 0.0f, 2.0f, [level](float v) { *level = v; }).OnComplete([this] {
            ++Seen->Count;
            *Level = -1.0f;
        });
    }

protected:
    void OnDestroy() override {
        Fader* self = this;
        Tweens::DelayedCall(0.1f, [self] {
            ++self->Seen->Count;
            *self->Level = 2.0f;
        });
    }
};

// Builds the tweens a closing screen may leave behind in `app` and runs a few frames: a node's own tween, an
// unbound one writing into a node through a raw pointer, a finished tween's callback that started another,
// a sequence waiting on its callback, and a behaviour's tween (plus one it starts as it ends).
void LeaveTweensRunning(App& app, Calls& calls) {
    Tweens::Install(app);
    Runtime& runtime = app.GetRuntime();
    Node* panel = runtime.CreateNode("panel");
    Node* badge = runtime.CreateNode("badge", panel);

    Tweens::Scale(*panel, {2, 2, 1}, 1.0f).OnComplete([panel, &calls] {
        ++calls.Count;
        panel->LocalScale = {0, 0, 0};
    });
    Tweens::DelayedCall(1.0f, [badge, &calls] {
        ++calls.Count;
        badge->SetActive(false);
    });
    Tweens::FromTo(0.0f, 1.0f, 0.05f, [](float) {}).OnComplete([badge, &calls] {
        // Runs before the app closes: the tween it starts is the one still running then.
        Tweens::FromTo(0.0f, 1.0f, 1.0f, [badge](float v) {
            badge->LocalPosition.x = v;
        }).OnComplete([badge, &calls] {
            ++calls.Count;
            Tweens::Move(*badge, {5, 0, 0}, 1.0f);
        });
    });
    auto sequence = Tweens::CreateSequence();
    sequence.AppendInterval(1.0f).AppendCallback([panel, &calls] {
        ++calls.Count;
        panel->Destroy();
    });

    Node* screen = runtime.CreateNode("screen");
    auto* fader = screen->AddBehaviour<Fader>();
    fader->Seen = &calls;
    fader->Begin();

    for (int i = 0; i < 10; ++i) app.Step(FRAME);
    ASSERT_GE(Tweens::Count(), 5u);
}

}  // namespace

TEST(TweenTeardown, ClosingTheAppStopsItsTweensWithoutTheirCallbacksAndTheNextAppStartsClean) {
    Calls closed;
    {
        App app;
        LeaveTweensRunning(app, closed);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(closed.Count, 0);
    }
    EXPECT_EQ(Tweens::Count(), 0u);
    // Code without an app steps the runner itself: nothing of the closed app may run then.
    for (int i = 0; i < 5; ++i) Tweens::Update(1.0f, 1.0f);
    EXPECT_EQ(closed.Count, 0);

    // A new app's tweens run, chain and complete as usual; the closed app's stay gone.
    App next;
    Tweens::Install(next);
    EXPECT_EQ(Tweens::Count(), 0u);
    Node* node = next.GetRuntime().CreateNode("node");
    int completed = 0;
    Tweens::Scale(*node, {3, 3, 1}, 0.1f).OnComplete([node, &completed] {
        ++completed;
        Tweens::Move(*node, {1, 0, 0}, 0.1f).OnComplete([&completed] { ++completed; });
    });
    for (int i = 0; i < 30; ++i) next.Step(FRAME);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(node->LocalScale.x, 3.0f);
    EXPECT_EQ(node->LocalPosition.x, 1.0f);
    EXPECT_EQ(closed.Count, 0);
}

TEST(TweenTeardown, AnEarlierAppClosingLeavesTheTweensOfTheAppInstalledSince) {
    auto earlier = std::make_unique<App>();
    Tweens::Install(*earlier);
    earlier->Step(FRAME);

    App later;
    Tweens::Install(later);
    Node* node = later.GetRuntime().CreateNode("node");
    int completed = 0;
    Tweens::Scale(*node, {2, 2, 1}, 0.5f).OnComplete([&completed] { ++completed; });
    earlier.reset();
    EXPECT_EQ(Tweens::Count(), 1u);
    for (int i = 0; i < 40; ++i) later.Step(FRAME);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(node->LocalScale.x, 2.0f);
}
