/*
 * Draws the cells of two atlases and hands them to an AtlasBuilder. Coins are ellipses whose width
 * follows the frame number; glyphs are white strokes or symbols. An outline is added last in both,
 * so the dark rim follows the finished shape. Cells are added in index order, which the glyph
 * atlas needs because its cells are found by position.
 */
#include "tools/artgen/CoinArt.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Symbols.h"

namespace Tools::Art {

namespace {

using namespace Symbols;
constexpr float PI = std::numbers::pi_v<float>;

void ExpCoin(Canvas& c, float cx, float cy, float r, float squeeze) {
    Color green = Hex(0x2EC07A);
    c.Ellipse(cx, cy + r * 0.08f, r * squeeze, r, Darken(green, 0.4f));
    // The face is shorter than the darker disc beneath it, which also sits lower, so an edge shows
    // below: with r = 16 the disc ends 17.28 under the centre and the face 15.04.
    c.Ellipse(cx, cy, r * squeeze, r * 0.94f, Shade(cx - r * 0.3f, cy - r * 0.3f, r, green, 0.45f));
    // Of the widths BuildCoinAtlas passes, only the edge-on 0.18 falls under this limit and gets
    // no star.
    if (squeeze > 0.35f) {
        c.Push();
        c.Translate(cx, cy);
        c.Scale(squeeze, 1);
        c.Polygon(Star(0, 1, r * 0.55f, r * 0.24f, 4), Hex(0xE8FFE0));
        c.Pop();
    }
}

// The digit's strokes in a 20 x 40 box whose top-left is (10, 8).
std::vector<std::vector<Point>> DigitStrokes(int d) {
    // Takes degrees, which may pass 360 so that a sweep keeps rising: 190 to 380 covers 190
    // degrees.
    auto arc = [](float cx, float cy, float rx, float ry, float a0, float a1) {
        return EllipseArc(cx, cy, rx, ry, a0 * PI / 180, a1 * PI / 180, 20);
    };
    // Chains two lists into one stroke, so a straight segment links the end of the first to the
    // start of the second.
    auto join = [](std::vector<Point> a, const std::vector<Point>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (d) {
        case 0:
            return {arc(20, 28, 9.5f, 18, 0, 360)};
        case 1:
            return {{{14, 15}, {21, 10}, {21, 47}}, {{14, 47}, {28, 47}}};
        case 2:
            return {join(arc(20, 19, 9.5f, 9.5f, 190, 380), {{11, 47}, {30, 47}})};
        case 3:
            return {arc(19, 18, 9, 8.5f, 210, 450), arc(19, 37, 10, 10, 270, 500)};
        case 4:
            return {{{27, 47}, {27, 10}, {10, 35}, {31, 35}}};
        case 5:
            return {join({{29, 10}, {14, 10}, {12, 26}}, arc(19.5f, 35.5f, 10, 11, 235, 505))};
        case 6:
            return {join({{28, 11}, {18, 15}, {11, 28}}, arc(20, 37, 9.5f, 10, 180, 540))};
        case 7:
            return {{{10, 10}, {30, 10}, {17, 47}}};
        case 8:
            return {arc(20, 18.5f, 8, 8.5f, 0, 360), arc(20, 37, 10, 10, 0, 360)};
        default:
            return {join(arc(20, 19, 9.5f, 10, 0, 360), {{29.5f, 20}, {28, 34}, {18, 47}})};
    }
}

Canvas Glyph(int index) {
    Canvas c(GLYPH_W, GLYPH_H);
    Color white = Hex(0xFFFFFF);
    if (index < 10) {
        for (const auto& stroke : DigitStrokes(index)) c.Polyline(stroke, 4.2f, white);
    } else if (index == 10) {
        Shield(c, GLYPH_W / 2.0f, GLYPH_H / 2.0f, 34, Hex(0xFFFFFF), Hex(0xB8C0CC));
    } else {
        c.Polygon(Star(GLYPH_W / 2.0f, GLYPH_H / 2.0f, 15, 6.5f, 8, 0.2f), white);
        c.Circle(GLYPH_W / 2.0f, GLYPH_H / 2.0f, 5, Hex(0xE8E8E8));
    }
    c.Outline(INK, 2.6f);
    return c;
}

}  // namespace

Atlas BuildCoinAtlas() {
    AtlasBuilder builder("coins", (COIN_SIZE + 2) * COIN_FRAMES + 2);
    for (const char* kind : {"gold", "exp"}) {
        for (int i = 0; i < COIN_FRAMES; ++i) {
            Canvas c(COIN_SIZE, COIN_SIZE);
            // Six steps cover half a turn: 1, 0.87, 0.5, 0.18, 0.5, 0.87. The next would be 1
            // again, so the spin loops; the floor of 0.18 keeps the edge-on coin visible.
            float squeeze = std::max(0.18f, std::fabs(std::cos(PI * static_cast<float>(i) / COIN_FRAMES)));
            float h = COIN_SIZE / 2.0f;
            if (kind[0] == 'g') {
                Coin(c, h, h, h - 4, squeeze);
            } else {
                ExpCoin(c, h, h, h - 4, squeeze);
            }
            c.Outline(INK, 1.6f);
            builder.Add(std::string(kind) + "_" + std::to_string(i), std::move(c));
        }
    }
    return builder.Build();
}

Atlas BuildGlyphAtlas() {
    AtlasBuilder builder("glyphs_damage", GLYPH_W * GLYPH_COUNT, 0);
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        std::string name = i < 10 ? "digit_" + std::to_string(i) : (i == 10 ? "block" : "critical");
        builder.Add(name, Glyph(i));
    }
    return builder.Build();
}

}  // namespace Tools::Art
