/*
 * Steps a headless app twice and checks that what its render hook draws reaches the recording
 * renderer, one frame per step.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/render/RecordingRenderer.h"

namespace {

using namespace Engine;

TEST(AppRendering, AHeadlessAppRecordsWhatItsRenderHooksDraw) {
    App app;
    ASSERT_EQ(app.GetRenderer().Kind(), RendererKind::Recording);
    auto& renderer = static_cast<RecordingRenderer&>(app.GetRenderer());
    app.AddFrameHook(FramePhase::Render, [&] {
        app.GetRenderer().DrawText("Tap to start", {0, 0}, TextStyle{});
    });
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
    EXPECT_FALSE(renderer.InFrame());
    EXPECT_EQ(renderer.FrameCount(), 2u);
    // Two frames were drawn but one record remains, so the records hold the latest frame's draws,
    // not a running total.
    ASSERT_EQ(renderer.Records().size(), 1u);
    EXPECT_EQ(renderer.Records()[0].Text, "Tap to start");
    EXPECT_EQ(renderer.FrameWidth(), app.Width());
}

}  // namespace
