// The engine's quality levels in the game's real window: at every level the saved frame has the game's size
// and shows the scene in its place; Medium draws it pixel for pixel with hard edges, Low draws it smaller and
// stretches it (soft edges), High smooths the edges with multisampling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "WindowInput.h"
#include "engine/app/App.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/Texture.h"

using namespace Engine;
using namespace WindowTest;

namespace {

constexpr float PI = 3.14159265f;

// What one level's saved frame shows of a white square turned by 30 degrees on the clear colour.
struct FrameFacts {
    int Width = 0;
    int Height = 0;
    int White = 0;    // pixels of the square's colour
    int Between = 0;  // pixels neither the square's colour nor the clear colour: its softened edges
    double CentreX = 0, CentreY = 0;  // of the white pixels
};

FrameFacts Measure(const Texture& frame, Rgb clear) {
    const Rgb white{255, 255, 255};
    FrameFacts facts{frame.Width(), frame.Height()};
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Rgb pixel = At(frame, x, y);
            if (pixel.DistanceTo(white) <= 12) {
                ++facts.White;
                facts.CentreX += x;
                facts.CentreY += y;
            } else if (pixel.DistanceTo(clear) > 12) {
                ++facts.Between;
            }
        }
    }
    if (facts.White > 0) {
        facts.CentreX /= facts.White;
        facts.CentreY /= facts.White;
    }
    return facts;
}

}  // namespace

TEST(QualityWindow, EachLevelSavesAFrameOfTheGamesSizeAtItsOwnSharpness) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    auto& renderer = static_cast<GlRenderer&>(app.GetRenderer());
    const int w = app.Width(), h = app.Height();
    app.AddFrameHook(FramePhase::Render, [&] {
        // A pixel camera over the game's area, the square in its middle.
        OrthographicCamera camera;
        camera.Size = float(h) / 2.0f;
        camera.Aspect = float(w) / float(h);
        camera.Position = {float(w) / 2.0f, float(h) / 2.0f, -10.0f};
        renderer.SetCamera(camera);
        SpriteDraw square;
        square.Position = {float(w) / 2.0f, float(h) / 2.0f};
        square.Rotation = PI / 6.0f;
        renderer.DrawSprite(Sprite{nullptr, {0, 0, 1, 1}, {200, 200}, {0.5f, 0.5f}}, square);
    });
    app.Step(1.0f / 60.0f);
    auto first = SavedFrame(app, "vantor_quality_clear");
    ASSERT_NE(first, nullptr);
    const Rgb clear = At(*first, 2, 2);

    FrameFacts facts[3];
    for (int level : {QualityLevel::MEDIUM, QualityLevel::LOW, QualityLevel::HIGH}) {
        const QualityPreset& preset = QualityLevel::Preset(level);
        SCOPED_TRACE(std::string(preset.Name));
        QualityLevel::Set(level);
        app.Step(1.0f / 60.0f);
        EXPECT_EQ(renderer.FrameQualityLevel(), level);
        EXPECT_EQ(renderer.RenderWidth(), std::lround(float(w) * preset.RenderScale));
        EXPECT_EQ(renderer.RenderHeight(), std::lround(float(h) * preset.RenderScale));
        auto frame = SavedFrame(app, "vantor_quality_" + std::to_string(level));
        ASSERT_NE(frame, nullptr);
        const FrameFacts& f = facts[level] = Measure(*frame, clear);
        EXPECT_EQ(f.Width, w);
        EXPECT_EQ(f.Height, h);
        // Not blank: the square (200 x 200 pixels) on the clear colour, where it was drawn.
        EXPECT_NEAR(f.White + f.Between / 2, 200 * 200, 1500);
        EXPECT_NEAR(f.CentreX, w / 2.0, 1.5);
        EXPECT_NEAR(f.CentreY, h / 2.0, 1.5);
    }
    // Medium's edges are hard; Low's are softened by the stretch, High's by the samples (a GL without them
    // draws High as Medium, which the log says), along much of the square's 800-pixel outline.
    EXPECT_EQ(facts[QualityLevel::MEDIUM].Between, 0);
    EXPECT_GT(facts[QualityLevel::LOW].Between, 600);
    if (renderer.TargetSamples() > 1) {
        EXPECT_GT(facts[QualityLevel::HIGH].Between, 300);
    }
    QualityLevel::Set(QualityLevel::DEFAULT);
}
