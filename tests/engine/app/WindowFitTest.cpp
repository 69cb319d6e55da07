#include "engine/app/WindowFit.h"

#include <gtest/gtest.h>

using namespace Engine;

// The 540x960 portrait window shrinks, in its shape, to fit a laptop or a small screen, and never grows.
TEST(WindowFit, TheFirstWindowFitsTheScreenInItsShape) {
    struct Case {
        glm::ivec2 Usable, Expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {540, 960}}, {{3840, 2160}, {540, 960}}, {{1366, 768}, {396, 704}},
        {{480, 800}, {414, 736}},   {{400, 2000}, {400, 711}},  // narrow: the width decides
        {{0, 0}, {540, 960}},                                   // screen unknown
    };
    for (const Case& c : cases) {
        const glm::ivec2 got = WindowFit::FitToScreen({540, 960}, c.Usable);
        EXPECT_EQ(got, c.Expected) << c.Usable.x << "x" << c.Usable.y;
    }
}

// The game's area keeps the portrait shape wherever the window is resized to, centred between bars.
TEST(WindowFit, TheGameAreaIsLetterboxedInTheWindow) {
    struct Case {
        glm::ivec2 Drawable;
        PixelRect Expected;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},
        {{1080, 1920}, {0, 0, 1080, 1920}},
        {{1000, 800}, {275, 0, 450, 800}},   // wide: bars left and right
        {{600, 2000}, {0, 466, 600, 1067}},  // tall: bars above and below
        {{1, 1}, {0, 0, 1, 1}},
        {{0, 0}, {0, 0, 0, 0}},  // minimised
    };
    for (const Case& c : cases) {
        const PixelRect got = WindowFit::Letterbox(c.Drawable, {540, 960});
        EXPECT_EQ(got, c.Expected) << c.Drawable.x << "x" << c.Drawable.y << " -> " << got.X << "," << got.Y
                                   << " " << got.Width << "x" << got.Height;
    }
}
