/*
 * Draws the interface pictures in code and packs them into one atlas named "ui". Panel, Button and
 * Bar cover the shapes that recur in several colours; one-off pieces are drawn by lambdas that are
 * called on the spot, and their canvases go straight to the builder. RarityNames and RarityColor
 * are tied by index and drive the loop that makes a frame and a slot per rarity. Shapes are
 * stacked from back to front, and where a piece has an outline it is added last.
 */
#include "tools/artgen/UiArt.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Symbols.h"

namespace Tools::Art {

namespace {

using namespace Symbols;
constexpr float PI = std::numbers::pi_v<float>;

// Stacks shadow, border and fill. At height 96 the border ends at y = 94 and the shadow at 96, so
// two pixels of shadow show below. The fill sits 4 pixels inside the border, and its radius is 3
// smaller to keep the corners even, so radius should be above 3.
Canvas Panel(int w, int h, Color fill, Color border, float radius) {
    Canvas c(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.RoundRect(1, 2, fw - 2, fh - 2, radius, Hex(0x000000, 0.35f));
    c.RoundRect(1, 1, fw - 2, fh - 3, radius, border);
    c.RoundRect(5, 5, fw - 10, fh - 11, radius - 3,
                Linear(0, 5, Lighten(fill, 0.08f), 0, fh - 6, Darken(fill, 0.08f)));
    return c;
}

// The dark body reaches 5 pixels lower than the bright face (63 against 58 at height 64), which
// gives the button its visible thickness.
Canvas Button(int w, int h, Color color) {
    Canvas c(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.RoundRect(1, 5, fw - 2, fh - 6, 14, Darken(color, 0.45f));
    c.RoundRect(1, 1, fw - 2, fh - 7, 14, Linear(0, 1, Lighten(color, 0.25f), 0, fh - 7, color));
    c.RoundRect(8, 5, fw - 16, (fh - 8) * 0.38f, 8, WithAlpha(Hex(0xFFFFFF), 0.28f));
    c.Outline(INK, 1.5f);
    return c;
}

// The radius of half the height makes the ends full semicircles. At 124 x 20 a bar has the size of
// the inner trough that bar_back draws 2 pixels in from its edge.
Canvas Bar(int w, int h, Color color) {
    Canvas c(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.RoundRect(0, 0, fw, fh, fh / 2, Linear(0, 0, Lighten(color, 0.3f), 0, fh, Darken(color, 0.15f)));
    c.RoundRect(3, 2, fw - 6, fh * 0.3f, fh * 0.15f, WithAlpha(Hex(0xFFFFFF), 0.35f));
    return c;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order is the rarity index that RarityColor uses.
const std::vector<std::string>& RarityNames() {
    static const std::vector<std::string> names = {"Common", "Uncommon", "Rare",
                                                   "Epic",   "Mythic",   "Legendary"};
    return names;
}

// Out-of-range values take the nearest end: -1 gives the first colour and 9 the last. A new rarity
// needs a name, a colour and a higher upper bound together; with a name alone it would share the
// last colour.
Color RarityColor(int rarity) {
    static const Color colours[] = {Hex(0x9EA3AB), Hex(0x4CB84A), Hex(0x3A8AF0),
                                    Hex(0xA048E0), Hex(0xE8384A), Hex(0xFFA41A)};
    return colours[std::clamp(rarity, 0, 5)];
}

Atlas BuildUiAtlas() {
    AtlasBuilder builder("ui", 1024);
    builder.Add("panel", Panel(96, 96, Hex(0x3A3452), Hex(0xC9B98A), 16));
    builder.Add("panel_dark", Panel(96, 96, Hex(0x1E1A2C), Hex(0x5A5272), 16));
    builder.Add("panel_light", Panel(96, 96, Hex(0xF1E6CC), Hex(0x8A6A40), 16));
    builder.Add("panel_header", [] {
        Canvas c(160, 48);
        c.RoundRect(1, 1, 158, 44, 12, Linear(0, 0, Hex(0xE8B84A), 0, 46, Hex(0xB8802A)));
        c.RoundRect(6, 4, 148, 12, 6, WithAlpha(Hex(0xFFFFFF), 0.3f));
        c.Outline(INK, 1.5f);
        return c;
    }());
    for (auto [name, color] : {std::pair<const char*, Color>{"green", Hex(0x4CB84A)},
                               {"blue", Hex(0x3A8AF0)},
                               {"red", Hex(0xE0443A)},
                               {"yellow", Hex(0xF2B632)},
                               {"purple", Hex(0x9A58D8)},
                               {"gray", Hex(0x8A8F98)}}) {
        builder.Add(std::string("button_") + name, Button(160, 64, color));
    }
    builder.Add("button_round", [] {
        Canvas c(64, 64);
        // The dark disc sits 3 pixels lower than the bright one, giving the same raised look as
        // Button.
        c.Circle(32, 34, 29, Darken(Hex(0x3A8AF0), 0.45f));
        c.Circle(32, 31, 29, Linear(0, 2, Lighten(Hex(0x3A8AF0), 0.25f), 0, 60, Hex(0x3A8AF0)));
        c.Ellipse(32, 18, 18, 8, WithAlpha(Hex(0xFFFFFF), 0.28f));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("bar_back", [] {
        Canvas c(128, 24);
        c.RoundRect(0, 0, 128, 24, 12, Hex(0x1B1420));
        c.RoundRect(2, 2, 124, 20, 10, Hex(0x3A3046));
        return c;
    }());
    builder.Add("bar_hp", Bar(124, 20, Hex(0xE0443A)));
    builder.Add("bar_mp", Bar(124, 20, Hex(0x3A8AF0)));
    builder.Add("bar_exp", Bar(124, 20, Hex(0x6AD83A)));
    builder.Add("bar_energy", Bar(124, 20, Hex(0xF2B632)));
    builder.Add("bar_boss", Bar(124, 20, Hex(0xA048E0)));
    for (std::size_t r = 0; r < RarityNames().size(); ++r) {
        Color col = RarityColor(static_cast<int>(r));
        // A border only: the centre is cut out so the frame goes over any background.
        Canvas hole(96, 96);
        hole.RoundRect(1, 1, 94, 94, 14, col);
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                // Distance from the pixel centre to a central square of half-side 32. Rounding it
                // off at 10 gives a hole from 6 to 90 with corner radius 10. In the middle row, x
                // = 5 gives 10.5, so inside is 0 and the pixel stays; x = 6 gives 9.5, so inside
                // is 1 and it turns transparent. Distances in between fade, which smooths the
                // edge.
                float dx = std::max(std::fabs(x + 0.5f - 48) - 32, 0.0f),
                      dy = std::max(std::fabs(y + 0.5f - 48) - 32, 0.0f);
                float inside = std::clamp(10.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                Color p = hole.At(x, y);
                Color edge = Lighten(col, 0.35f * (1 - y / 96.0f));
                // Scaling the alpha already there, rather than setting a new one, keeps the area
                // outside the rounded outer corners clear.
                hole.Set(x, y, Color{edge.R, edge.G, edge.B, p.A * (1 - inside)});
            }
        }
        hole.Outline(INK, 1.5f);
        builder.Add("frame_" + RarityNames()[r], std::move(hole));
        Canvas slot(96, 96);
        slot.RoundRect(1, 1, 94, 94, 14, col);
        // Uses the same box and corner radius as the hole cut above, so a frame lines up with its
        // slot.
        slot.RoundRect(6, 6, 84, 84, 10, Radial(48, 40, 60, Lighten(col, 0.45f), Darken(col, 0.35f)));
        slot.Outline(INK, 1.5f);
        builder.Add("slot_" + RarityNames()[r], std::move(slot));
    }
    builder.Add("slot_empty", [] {
        Canvas c(96, 96);
        c.RoundRect(1, 1, 94, 94, 14, Hex(0x4A4460));
        c.RoundRect(6, 6, 84, 84, 10, Hex(0x2A2438));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("glow", [] {
        Canvas c(128, 128);
        // Both the disc and the rays below fade to zero alpha at radius 62, inside the 64 pixel
        // half-width, so no hard rim shows.
        c.Circle(64, 64, 62, Radial(64, 64, 62, Hex(0xFFFFFF, 0.9f), Hex(0xFFFFFF, 0)));
        for (int i = 0; i < 12; ++i) {
            float a = PI / 6 * i;
            c.Polygon({{64, 64},
                       {64 + std::cos(a - 0.08f) * 62, 64 + std::sin(a - 0.08f) * 62},
                       {64 + std::cos(a + 0.08f) * 62, 64 + std::sin(a + 0.08f) * 62}},
                      Radial(64, 64, 62, Hex(0xFFFFFF, 0.5f), Hex(0xFFFFFF, 0)));
        }
        return c;
    }());
    builder.Add("joystick_base", [] {
        Canvas c(192, 192);
        c.Circle(96, 96, 92, Radial(96, 96, 92, Hex(0x1B1420, 0.25f), Hex(0x1B1420, 0.5f)));
        c.Ring(96, 96, 88, 5, Hex(0xFFFFFF, 0.65f));
        for (int i = 0; i < 4; ++i) {
            float a = PI / 2 * i;
            float x = 96 + std::cos(a) * 72, y = 96 + std::sin(a) * 72;
            // (dx, dy) points outwards and (-dy, dx) is at right angles to it. For a = 0 the tip
            // is at (176, 96) and the base corners at (168, 104) and (168, 88). Tips end at radius
            // 80, short of the ring at 88.
            float dx = std::cos(a), dy = std::sin(a);
            c.Polygon({{x + dx * 8, y + dy * 8}, {x - dy * 8, y + dx * 8}, {x + dy * 8, y - dx * 8}},
                      Hex(0xFFFFFF, 0.6f));
        }
        return c;
    }());
    builder.Add("joystick_knob", [] {
        Canvas c(96, 96);
        c.Circle(48, 50, 42, Hex(0x000000, 0.3f));
        c.Circle(48, 47, 42, Shade(38, 36, 44, Hex(0xE8E4F0), 0.35f));
        c.Ring(48, 47, 36, 2, Hex(0xB8B0C8));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("tab_bar", [] {
        Canvas c(96, 96);
        // The gradient runs downwards alone, so the pixel columns are alike and the picture can be
        // stretched sideways without showing it.
        c.Rect(0, 0, 96, 96, Linear(0, 0, Hex(0x3A3452), 0, 96, Hex(0x221E32)));
        c.Rect(0, 0, 96, 4, Hex(0xC9B98A));
        return c;
    }());
    builder.Add("tab_selected", [] {
        Canvas c(96, 96);
        c.RoundRect(4, 6, 88, 86, 14, Linear(0, 6, Hex(0xF2C14E), 0, 92, Hex(0xC8862A)));
        c.RoundRect(10, 10, 76, 24, 10, WithAlpha(Hex(0xFFFFFF), 0.25f));
        return c;
    }());
    builder.Add("dot", [] {
        Canvas c(24, 24);
        c.Circle(12, 12, 9, Shade(9, 9, 10, Hex(0xE8283A), 0.4f));
        c.Outline(Hex(0xFFFFFF), 1.5f);
        return c;
    }());
    builder.Add("toggle_on", [] {
        Canvas c(72, 40);
        c.RoundRect(2, 4, 68, 32, 16, Hex(0x4CB84A));
        // The knob centres, 52 here and 20 in toggle_off, lie 16 either side of the middle, and
        // the tracks are identical, so swapping the pictures moves nothing but the knob.
        c.Circle(52, 20, 13, Hex(0xFFFFFF));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("toggle_off", [] {
        Canvas c(72, 40);
        c.RoundRect(2, 4, 68, 32, 16, Hex(0x6A6478));
        c.Circle(20, 20, 13, Hex(0xD8D4E0));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("slider_knob", [] {
        Canvas c(40, 40);
        c.Circle(20, 20, 15, Shade(16, 16, 16, Hex(0xF2C14E), 0.35f));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("checkbox_on", [] {
        Canvas c(40, 40);
        c.RoundRect(3, 3, 34, 34, 7, Hex(0x4CB84A));
        c.Polyline({{11, 20}, {17, 27}, {29, 13}}, 3, Hex(0xFFFFFF));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("checkbox_off", [] {
        Canvas c(40, 40);
        c.RoundRect(3, 3, 34, 34, 7, Hex(0x6A6478));
        c.RoundRect(7, 7, 26, 26, 5, Hex(0x2A2438));
        c.Outline(INK, 1.5f);
        return c;
    }());
    builder.Add("badge_new", [] {
        Canvas c(64, 28);
        c.RoundRect(1, 1, 62, 26, 13, Linear(0, 0, Hex(0xFF6A5A), 0, 28, Hex(0xD8283A)));
        // "NEW" in strokes.
        Color w = Hex(0xFFFFFF);
        c.Polyline({{14, 20}, {14, 8}, {22, 20}, {22, 8}}, 1.6f, w);
        c.Polyline({{36, 8}, {28, 8}, {28, 20}, {36, 20}}, 1.6f, w);
        // The middle bar of the E needs its own line, since the stroke above runs round the other
        // three sides without lifting.
        c.Line(28, 14, 34, 14, 1.6f, w);
        c.Polyline({{40, 8}, {43, 20}, {46, 12}, {49, 20}, {52, 8}}, 1.6f, w);
        c.Outline(INK, 1.2f);
        return c;
    }());
    return builder.Build();
}

}  // namespace Tools::Art
