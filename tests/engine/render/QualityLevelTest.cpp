// The engine's quality level: the levels offered, an index outside them, and the size of the target the
// renderer draws each level's frames into (headless, through the recording renderer).
#include "engine/render/QualityLevel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/render/RecordingRenderer.h"

namespace {

using namespace Engine;

// The quality level is global to the process, so each test puts the default back; otherwise a
// level set here would leak into whichever test runs next.
class QualityLevelTest : public ::testing::Test {
protected:
    void TearDown() override { QualityLevel::Set(QualityLevel::DEFAULT); }
};

TEST_F(QualityLevelTest, OffersThreeLevelsFromLowAndTakesTheNearestForAnIndexItLacks) {
    EXPECT_EQ(QualityLevel::Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    // Nothing has been set in this test yet, so this reads the default, either untouched or
    // restored by an earlier TearDown.
    EXPECT_EQ(QualityLevel::Get(), QualityLevel::LOW);

    struct Case {
        int Index;
        int Level;
    };
    // Indices past either end clamp rather than wrap: 3 gives 2 and -1 gives 0. The integer limits
    // guard against arithmetic that would overflow.
    const Case cases[] = {{1, 1}, {2, 2}, {0, 0}, {3, 2}, {-1, 0}, {INT_MAX, 2}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        LogCapture log;
        EXPECT_EQ(QualityLevel::Set(c.Index), c.Level);
        EXPECT_EQ(QualityLevel::Get(), c.Level);
        // A valid index comes back unchanged, so a difference means it was clamped, and only then
        // is a warning due.
        const bool outside = c.Index != c.Level;
        EXPECT_EQ(log.Count(LogLevel::Warning), outside ? 1 : 0);
        if (outside) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quality level " + std::to_string(c.Index) +
                                                            " does not exist; using the nearest, " +
                                                            std::to_string(c.Level)));
        }
    }
}

TEST_F(QualityLevelTest, EachLevelDrawsIntoATargetOfItsOwnSize) {
    struct Case {
        int Level;
        int Width, Height;  // the frame's
        int TargetWidth, TargetHeight, Samples;
    };
    // Low scales each side by 0.75: 540 x 960 becomes 405 x 720. Fractions go up in these cases,
    // 405.75 to 406 and 0.75 to 1, so a one-pixel frame still has a target. A zero side stays zero
    // without affecting the other. Medium and High both keep the full size and differ in samples.
    // The last two rows use levels that do not exist and expect those of Low and High.
    const Case cases[] = {
        {QualityLevel::LOW, 540, 960, 405, 720, 0},
        {QualityLevel::MEDIUM, 540, 960, 540, 960, 0},
        {QualityLevel::HIGH, 540, 960, 540, 960, 4},
        {QualityLevel::LOW, 541, 961, 406, 721, 0},
        {QualityLevel::LOW, 1, 1, 1, 1, 0},
        {QualityLevel::LOW, 0, 0, 0, 0, 0},
        {QualityLevel::LOW, 2, 0, 2, 0, 0},
        {-4, 540, 960, 405, 720, 0},
        {9, 540, 960, 540, 960, 4},
    };
    RecordingRenderer renderer;
    // Alone, a renderer draws pixel for pixel.
    renderer.BeginFrame(540, 960, Colors::BLACK);
    renderer.EndFrame();
    // A renderer on its own starts at Medium, unlike the engine's default of Low, which arrives
    // through the app.
    EXPECT_EQ(renderer.FrameQualityLevel(), QualityLevel::MEDIUM);
    EXPECT_EQ(renderer.RenderWidth(), 540);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.Level << ", " << c.Width << "x" << c.Height);
        renderer.SetQualityLevel(c.Level);
        renderer.BeginFrame(c.Width, c.Height, Colors::BLACK);
        renderer.EndFrame();
        // The renderer accepts an index out of range and reports the level it really used.
        EXPECT_EQ(renderer.FrameQualityLevel(), QualityLevel::Nearest(c.Level));
        EXPECT_EQ(renderer.FrameWidth(), c.Width);
        EXPECT_EQ(renderer.FrameHeight(), c.Height);
        EXPECT_EQ(renderer.RenderWidth(), c.TargetWidth);
        EXPECT_EQ(renderer.RenderHeight(), c.TargetHeight);
        EXPECT_EQ(renderer.RenderSamples(), c.Samples);
    }
}

// Follows a level from the global setting through the app into the renderer. The app hands it over
// as a frame begins, so a change made inside a render hook has to wait for the next step.
TEST_F(QualityLevelTest, TheAppDrawsAtTheEnginesLevelFromTheNextFrameWithoutTouchingTheDraws) {
    App app;  // headless, 540 x 960
    auto& renderer = static_cast<RecordingRenderer&>(app.GetRenderer());
    // Negative means leave the level alone. The hook captures this by reference, so assigning it
    // between steps decides what the next frame does.
    int changeTo = -1;
    app.AddFrameHook(FramePhase::Render, [&] {
        app.GetRenderer().DrawText("Tap to start", {10, 20}, TextStyle{});
        if (changeTo >= 0) QualityLevel::Set(changeTo);
    });
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.FrameQualityLevel(), QualityLevel::LOW);
    EXPECT_EQ(renderer.RenderWidth(), 405);
    EXPECT_EQ(renderer.RenderHeight(), 720);

    // Changed while a frame is drawn: that frame keeps its level, the next one has the new.
    changeTo = QualityLevel::HIGH;
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.FrameQualityLevel(), QualityLevel::LOW);
    // Stops the hook from setting the level again; the High chosen during the previous step takes
    // effect in this one.
    changeTo = -1;
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.FrameQualityLevel(), QualityLevel::HIGH);
    EXPECT_EQ(renderer.RenderWidth(), 540);
    EXPECT_EQ(renderer.RenderSamples(), 4);
    // The frame keeps the game's size and its draws their places: only the target changes.
    EXPECT_EQ(renderer.FrameWidth(), app.Width());
    EXPECT_EQ(renderer.FrameHeight(), app.Height());
    ASSERT_EQ(renderer.Records().size(), 1u);
    // The position is exactly what the hook passed, not scaled to the target.
    EXPECT_EQ(renderer.Records()[0].Position, glm::vec2(10, 20));
}

}  // namespace
