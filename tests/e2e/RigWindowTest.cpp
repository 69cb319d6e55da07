// The character rig in the game's real window: the hero drawn from the generated art shows in the saved frame,
// facing right is the mirror image of facing left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "platform/rig/CharacterRig.h"

using namespace Engine;
using Platform::Rig::CharacterRig;
using Platform::Rig::RigDirection;

namespace {

std::shared_ptr<Texture> SaveFrame(App& app, const char* name) {
    auto path = (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".png"))
                    .string();
    if (!app.GetRenderer().SaveFramePng(path)) return nullptr;
    auto frame = Texture::FromPng(path);
    std::filesystem::remove(path);
    return frame;
}

// Pixels of the frame's centre column band that differ from the clear colour.
int PaintedPixels(const Texture& frame, int x0, int x1, int y0, int y1) {
    std::uint32_t clear = frame.PixelAt(2, 2);
    int painted = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) painted += frame.PixelAt(x, y) != clear;
    return painted;
}

}  // namespace

TEST(RigWindow, TheHeroIsDrawnAndMirrorsWhenItTurns) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    // The mirror is compared pixel for pixel, so the frame is drawn at the window's own resolution.
    QualityLevel::Set(QualityLevel::MEDIUM);
    CharacterRig::InstallDrawing(app);
    auto* rig = app.GetRuntime().CreateNode("Hero")->AddBehaviour<CharacterRig>();
    ASSERT_TRUE(rig->ImportAppearance(R"({"Version":1,"body":0,"boots":1,"armor":2,"head":0,"hair":1,"helmet":0,"weapon":1})"));
    rig->SetDirection(RigDirection::Left);
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);
    auto left = SaveFrame(app, "vantor_rig_left_");
    rig->SetDirection(RigDirection::Right);
    app.Step(1.0f / 60.0f);
    auto right = SaveFrame(app, "vantor_rig_right_");
    ASSERT_TRUE(left && right);

    // The feet stand on the world origin, the screen's centre; the hero rises above it.
    const int w = app.Width(), h = app.Height();
    EXPECT_GT(PaintedPixels(*left, w / 2 - 40, w / 2 + 40, h / 2 - 80, h / 2), 400);
    EXPECT_LT(PaintedPixels(*left, 0, w, h / 2 + 20, h), 20) << "nothing below the feet";

    // Facing right draws the left picture mirrored about the centre column.
    int mismatched = 0;
    for (int y = h / 2 - 120; y < h / 2; ++y)
        for (int dx = 1; dx < 60; ++dx)
            mismatched += left->PixelAt(w / 2 - dx, y) != right->PixelAt(w / 2 + dx - (w % 2 == 0 ? 1 : 0), y);
    EXPECT_LT(mismatched, 120 * 59 / 10);
    QualityLevel::Set(QualityLevel::DEFAULT);
}
