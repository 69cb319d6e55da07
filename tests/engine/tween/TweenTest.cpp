/*
 * Steps the tween runner by hand with fixed time steps and compares the values its setters receive
 * with numbers worked out from duration, easing and shape. A test starts tweens that write into
 * its locals or into nodes and widgets, calls Run to advance time, then checks the values, the
 * callbacks and the number of live tweens. The runner is shared by the whole process, so the
 * fixture empties it after each test. One test lets an App drive the runner through its own Step
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace {

class Tweening : public ::testing::Test {
protected:
    // Setters capture the test's locals by reference. A tween left in the shared runner would
    // write through dangling references when the next test steps it.
    ~Tweening() override { Tweens::KillAll(); }
    // Steps the runner `frames` times by `dt` (scaled and unscaled alike unless told).
    static void Run(int frames, float dt = 0.1f, float unscaledDt = -1.0f) {
        // A negative unscaledDt means "same as dt". Passing 0 for dt with a positive unscaledDt
        // imitates a paused game, where scaled time stands still.
        for (int i = 0; i < frames; ++i) Tweens::Update(dt, unscaledDt < 0 ? dt : unscaledDt);
    }
};

}  // namespace

TEST_F(Tweening, EasingsGiveTheirCurveValues) {
    struct Case {
        Ease Curve;
        float At25, At50, At75;
    };
    // The values follow from the curve formulas. OutQuad is 1 - (1 - t)^2, so at 0.25 it gives 1 -
    // 0.5625 = 0.4375, and OutCubic gives 1 - 0.421875 = 0.578125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
        {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},  // overshoots, then settles
    };
    for (const auto& c : cases) {
        // Both ends are checked for every curve: whatever happens between, a tween has to start at
        // its start value and finish exactly on its target.
        EXPECT_NEAR(Evaluate(c.Curve, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(c.Curve, 0.25f), c.At25, 1e-5f) << static_cast<int>(c.Curve);
        EXPECT_NEAR(Evaluate(c.Curve, 0.5f), c.At50, 1e-5f) << static_cast<int>(c.Curve);
        EXPECT_NEAR(Evaluate(c.Curve, 0.75f), c.At75, 1e-5f) << static_cast<int>(c.Curve);
        EXPECT_NEAR(Evaluate(c.Curve, 1.0f), 1.0f, 1e-5f);
    }
}

TEST_F(Tweening, AValueMovesAfterItsDelayAndCompletesOnce) {
    // Lies outside the range 10 to 20, so it shows that the setter has not run yet.
    float value = -1.0f;
    int completed = 0;
    Tweens::FromTo(10.0f, 20.0f, 1.0f, [&](float v) { value = v; }).SetDelay(0.5f).OnComplete([&] {
        ++completed;
    });
    // Steps of 0.25 s: nothing during the delay, then linear progress.
    const float expected[] = {-1.0f, 10.0f, 12.5f, 15.0f, 17.5f, 20.0f, 20.0f};
    // The second step uses up the 0.5 s delay exactly, and the setter then receives the start
    // value 10. The end comes at 1.5 s with the sixth step, and the seventh checks that nothing
    // more happens.
    for (float e : expected) {
        Run(1, 0.25f);
        EXPECT_NEAR(value, e, 1e-4f);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Tweening, ScaledTweensWaitWhileUnscaledOnesRun) {
    float scaled = 0, unscaled = 0;
    Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
    Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetUnscaled();
    // Five steps of 0 scaled and 0.1 unscaled seconds: the unscaled tween gets half way while the
    // scaled one has not moved.
    Run(5, 0.0f, 0.1f);  // the game is paused
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    bool called = false;
    // The last argument puts the call on unscaled time, so it fires on the third 0.1 s step even
    // though scaled time is stopped.
    Tweens::DelayedCall(
        0.3f, [&] { called = true; }, true);
    Run(2, 0.0f, 0.1f);
    EXPECT_FALSE(called);
    Run(1, 0.0f, 0.1f);
    EXPECT_TRUE(called);
}

TEST_F(Tweening, YoyoLoopsPlayBackAndForth) {
    std::vector<float> seen;
    int completed = 0;
    Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); })
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // Three loops of 1 s take six steps of 0.5 s. The seventh must add no value, which the size
    // check below confirms. An odd number of yoyo loops ends at the far value, 1.
    Run(7, 0.5f);
    const std::vector<float> expected = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(completed, 1);

    // Endless loops never complete.
    auto forever = Tweens::FromTo(0.0f, 1.0f, 0.2f, [](float) {}).SetLoops(-1, LoopType::Restart);
    // 10 s is fifty rounds of the 0.2 s loop. The tween is still alive afterwards and is left for
    // the fixture to kill.
    Run(100, 0.1f);
    EXPECT_TRUE(forever.IsAlive());
}

TEST_F(Tweening, ASequenceRunsItsPartsIntervalsAndCallbacksInTime) {
    std::vector<std::string> events;
    float a = 0, b = 0, c = 0;
    auto seq = Tweens::CreateSequence();
    // Timeline: a runs from 0 to 1 s with c joined at its start and over by 0.5 s, the callback
    // fires at 1 s, the interval lasts until 1.5 s, and b runs from there to 2.5 s, when the
    // sequence completes.
    seq.Append(Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }))
        .Join(Tweens::FromTo(0.0f, 2.0f, 0.5f, [&](float v) { c = v; }))
        .AppendCallback([&] { events.push_back("after a"); })
        .AppendInterval(0.5f)
        .Append(Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_EQ(Tweens::Count(), 1u);  // the parts belong to the sequence

    Run(1, 0.5f);  // 0.5
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(c, 2.0f, 1e-5f);
    Run(1, 0.5f);  // 1.0
    EXPECT_EQ(events, std::vector<std::string>{"after a"});
    Run(1, 0.5f);  // 1.5: the interval
    EXPECT_EQ(b, 0.0f);
    Run(1, 0.5f);  // 2.0
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    // Takes the time to 3 s, past the end at 2.5 s, so "done" must appear exactly once.
    Run(2, 0.5f);
    EXPECT_NEAR(b, 1.0f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"after a", "done"}));
}

// One tween that throws is stopped and logged, and every other tween, made before or after it, runs on.
TEST_F(Tweening, AThrowingTweenIsKilledAndTheOthersRunOn) {
    LogCapture log;
    float before = 0, after = 0;
    Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { before = v; });
    // Passes at 0.1 and throws on the second step, at 0.2. It is created between the other two, so
    // the test covers neighbours on both sides of it in the runner.
    auto faulty = Tweens::FromTo(0.0f, 1.0f, 1.0f, [](float v) {
        if (v > 0.15f) throw std::runtime_error("setter fault");
    });
    Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { after = v; });
    // The third step comes after the fault. If the tween were still alive it would throw again and
    // the error count would be 2.
    Run(3);
    EXPECT_FALSE(faulty.IsAlive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween: setter fault"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    float made = 0;
    // Started after the fault to show that the runner still accepts tweens. It gets two steps and
    // reaches 0.2, while the older two have had five and stand at 0.5.
    Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { made = v; });
    Run(2);
    EXPECT_NEAR(before, 0.5f, 1e-5f);
    EXPECT_NEAR(after, 0.5f, 1e-5f);
    EXPECT_NEAR(made, 0.2f, 1e-5f);
    EXPECT_EQ(Tweens::Count(), 3u);
}

// The handle outlives its tween: once the tween is over its settings do nothing and it says so.
TEST_F(Tweening, AHandleKnowsWhenItsTweenHasEnded) {
    int completed = 0;
    auto handle = Tweens::FromTo(0.0f, 1.0f, 0.2f, [](float) {}).OnComplete([&] { ++completed; });
    EXPECT_TRUE(handle.IsAlive());
    Run(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(handle.Get(), nullptr);  // freed by the runner
    // Chained settings on an ended tween are ignored. If the new callback were kept and run by
    // Kill(true), completed would grow by 10 and the last check would fail.
    handle.SetLoops(3).SetDelay(1.0f).OnComplete([&] { completed += 10; }).Kill(true);
    // Access through the arrow has no tween to return, so it throws, unlike the handle's own
    // setters above.
    EXPECT_THROW(handle->SetEase(Ease::OutQuad), std::logic_error);

    auto killed = Tweens::FromTo(0.0f, 1.0f, 1.0f, [](float) {});
    killed.Kill();
    EXPECT_FALSE(killed.IsAlive());
    auto seq = Tweens::CreateSequence();
    seq.Append(killed);  // refused with a log line, not a crash
    Run(2);
    // With its only part refused the sequence is empty, and it must end by itself instead of
    // staying in the runner.
    EXPECT_FALSE(seq.IsAlive());
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, ATweenDiesSilentlyWithItsTarget) {
    Runtime runtime;
    Node* node = runtime.CreateNode("coin");
    bool completed = false;
    Tweens::Move(*node, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Run(5);
    EXPECT_NEAR(node->LocalPosition.x, 5.0f, 1e-4f);
    node->Destroy();
    runtime.Step(0.016f);
    // Enough steps to finish the move if it were still running, so the missing callback shows that
    // the tween was dropped and not merely unfinished.
    Run(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::Count(), 0u);

    // Killing by target: plain kill stops where it is, a completing kill jumps to the end.
    Node* other = runtime.CreateNode("gem");
    Tweens::Scale(*other, {2, 2, 2}, 1.0f);
    Tweens::Move(*other, {0, 4, 0}, 1.0f);
    Run(5);
    // Returns how many tweens it ended. Both were half way, so the exact end values below come
    // from the completing kill.
    EXPECT_EQ(Tweens::Kill(*other, true), 2);
    EXPECT_EQ(other->LocalScale, glm::vec3(2.0f));
    EXPECT_EQ(other->LocalPosition, glm::vec3(0, 4, 0));
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Tweening, PathsJumpsAndShakesFollowTheirShapes) {
    glm::vec3 p{0.0f};
    std::vector<glm::vec3> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    // The two segments are equally long, so half of the 2 s duration falls on the corner point.
    Tweens::Path(points, 2.0f, [&](glm::vec3 v) { p = v; });
    Run(10);
    EXPECT_NEAR(glm::length(p - points[1]), 0.0f, 1e-4f);  // half way: the middle point
    Run(10);
    EXPECT_NEAR(glm::length(p - points[2]), 0.0f, 1e-4f);

    glm::vec3 j{0.0f};
    // Two hops share the 1 s, so each lasts 0.5 s and peaks at its middle. At 0.25 s x is a
    // quarter of 8 and y is the full height 3.
    Tweens::Jump({0, 0, 0}, {8, 0, 0}, 3.0f, 2, 1.0f, [&](glm::vec3 v) { j = v; });
    Run(1, 0.25f);  // top of the first hop
    EXPECT_NEAR(j.x, 2.0f, 1e-4f);
    EXPECT_NEAR(j.y, 3.0f, 1e-4f);
    Run(1, 0.25f);  // landed between hops
    EXPECT_NEAR(j.y, 0.0f, 1e-4f);
    Run(2, 0.25f);
    EXPECT_NEAR(glm::length(j - glm::vec3(8, 0, 0)), 0.0f, 1e-4f);

    glm::vec3 s{0.0f};
    bool moved = false;
    Tweens::Shake({5, 5, 0}, {1, 2, 0}, 1.0f, [&](glm::vec3 v) {
        s = v;
        // The limits below would also hold for a shake that never moved, so this records that some
        // value differed from the rest position.
        moved = moved || v != glm::vec3(5, 5, 0);
        EXPECT_LE(std::abs(v.x - 5), 1.0f);
        EXPECT_LE(std::abs(v.y - 5), 2.0f);
    });
    // Two steps more than the 1 s needs. The shake must finish exactly on its base position, with
    // no leftover offset.
    Run(12);
    EXPECT_TRUE(moved);
    EXPECT_EQ(s, glm::vec3(5, 5, 0));
}

TEST_F(Tweening, AnInstalledAppStepsTweensAfterLateUpdate) {
    App app;
    Tweens::Install(app);
    Node* node = app.GetRuntime().CreateNode("panel");
    Tweens::Scale(*node, {0, 0, 0}, 0.5f).SetEase(Ease::OutQuad);
    // The app's Step advances the tweens here, so Run must not be called as well or time would
    // pass twice. 15 steps of 1/60 s are 0.25 s, half the duration.
    for (int i = 0; i < 15; ++i) app.Step(1.0f / 60.0f);
    EXPECT_NEAR(node->LocalScale.x, 0.25f, 1e-3f);  // out-quad at half time: 0.75 of the way
    for (int i = 0; i < 15; ++i) app.Step(1.0f / 60.0f);
    EXPECT_NEAR(node->LocalScale.x, 0.0f, 1e-4f);
}

TEST_F(Tweening, WidgetHelpersFadeTintAndFillTheirWidget) {
    Runtime runtime;
    Node* node = runtime.CreateNode("overlay");
    auto* group = node->AddBehaviour<CanvasGroup>();
    auto* image = node->AddBehaviour<Image>();
    bool closed = false;
    Tweens::Fade(*group, 0.0f, 0.5f).SetUnscaled().OnComplete([&] { closed = true; });
    Tweens::ColorTo(*image, {1, 0, 0, 1}, 1.0f);
    Tweens::FillTo(*image, 0.0f, 1.0f).SetEase(Ease::InQuad);
    // Five unscaled steps of 0.1 s complete the 0.5 s fade. The colour and fill tweens use scaled
    // time and have not started to move.
    Run(5, 0.0f, 0.1f);  // paused: only the unscaled fade moves
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    EXPECT_EQ(image->Color, glm::vec4(1.0f));
    Run(5, 0.1f);
    EXPECT_NEAR(image->Color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(image->FillAmount, 0.75f, 1e-4f);  // in-quad at half time: a quarter of the way
    // Destroying the widget's node ends its tweens quietly.
    node->Destroy();
    runtime.Step(0.016f);
    // The colour and fill tweens have had about half of their 1 s, so an empty runner here means
    // they ended with the node and not by running out.
    Run(1, 0.1f);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Tweening, WidgetShapesMoveTheAnchoredPositionAndEndWhereTheyShould) {
    Runtime runtime;
    struct Case {
        const char* Name;
        // Lets each row start a different helper with its own arguments on the rect that the loop
        // creates.
        std::function<void(RectTransform&)> Start;
        glm::vec2 Middle;  // at half time (NaN: only bounded by the shake's strength)
        glm::vec2 End;
    };
    // Marks a middle position that cannot be predicted. NaN compares unequal even to itself, so
    // the loop has to test for it with std::isnan.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"jump", [](RectTransform& r) { Tweens::AnchorJump(r, {100, 0}, 80, 1, 1.0f); }, {50, 80}, {100, 0}},
        {"shake", [](RectTransform& r) { Tweens::AnchorShake(r, 10, 1.0f); }, {nan, nan}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Node* node = runtime.CreateNode(c.Name);
        auto* rect = node->AddBehaviour<RectTransform>();
        c.Start(*rect);
        Run(5);
        if (std::isnan(c.Middle.x)) {
            // The shake's strength of 10 limits each axis separately, so the axes are checked one
            // by one and not by distance.
            EXPECT_LE(std::abs(rect->AnchoredPosition.x), 10.0f);
            EXPECT_LE(std::abs(rect->AnchoredPosition.y), 10.0f);
        } else {
            EXPECT_NEAR(glm::distance(rect->AnchoredPosition, c.Middle), 0.0f, 1e-3f);
        }
        EXPECT_EQ(node->LocalPosition, glm::vec3(0.0f));  // the widget's rect moves, not its node
        Run(5);
        EXPECT_NEAR(glm::distance(rect->AnchoredPosition, c.End), 0.0f, 1e-3f);
    }
}
