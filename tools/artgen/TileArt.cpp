/*
 * Paints the scenery of one theme pixel by pixel and shape by shape, then packs it into an atlas.
 * BuildTileAtlas runs Ground, Deco and WallPiece over their variant numbers and hands the finished
 * canvases to an AtlasBuilder under numbered names. Ground mixes two palette colours by layered
 * noise and scatters small details on top; the other two build their pictures from fixed shapes.
 * The pseudo-random choices come from Hash, which keeps no state, so the same theme and variant
 * give the same picture on each run.
 */
#include "tools/artgen/TileArt.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Symbols.h"

namespace Tools::Art {

namespace {

using namespace Symbols;
constexpr float PI = std::numbers::pi_v<float>;

// Scrambles two coordinates and a seed into a repeatable value from 0 to 1, both ends included.
// The arithmetic is unsigned so that overflow wraps in a defined way, and negative coordinates
// convert without trouble. The low 24 bits are kept because a float holds them exactly.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise repeating every `period` lattice cells across the tile, so tiles join without seams.
float TileNoise(float u, float v, int period, std::uint32_t seed) {
    float x = u * period, y = v * period;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Eases the fraction (0.25 becomes about 0.156, 0.5 stays 0.5) so the slope is zero at lattice
    // points; plain linear blending would show the lattice as creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int ix, int iy) {
        // Wraps lattice indices into 0..period-1; adding period before the second % handles
        // negative ones. With period 4, u = 127/128 gives x of about 3.97, whose right neighbour 4
        // wraps to 0, the same value the tile starts with at u = 0. This is what makes the edges
        // meet.
        return Hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Filled by position in ThemePalette, so the order of the fields matters. Low and High are the two
// ends of the ground blend; Speck and Detail colour the scattered details.
struct Palette {
    Color Low, High, Speck, Detail;
};

// Names other than desert and snow get the green set. The drawing functions below fall through to
// snow instead, so a new theme needs its own branch in all of them.
Palette ThemePalette(const std::string& theme) {
    if (theme == "desert") return {Hex(0xD9A85A), Hex(0xF0CC84), Hex(0xB88A48), Hex(0xFFE6B0)};
    if (theme == "snow") return {Hex(0xC8D8E8), Hex(0xF4F8FC), Hex(0xA8BCD0), Hex(0xFFFFFF)};
    return {Hex(0x4E9A3A), Hex(0x72BE50), Hex(0x3E7E2E), Hex(0x9AD86A)};
}

Canvas Ground(const std::string& theme, int variant) {
    Palette p = ThemePalette(theme);
    Canvas c(GROUND_TILE, GROUND_TILE);
    // Spreads the variants far apart in seed space, so that seed + 1, used for the finest noise
    // layer, does not meet another variant's seed.
    std::uint32_t seed = 17u + static_cast<std::uint32_t>(variant) * 7919u;
    for (int y = 0; y < GROUND_TILE; ++y) {
        for (int x = 0; x < GROUND_TILE; ++x) {
            float u = x / static_cast<float>(GROUND_TILE), v = y / static_cast<float>(GROUND_TILE);
            // The large scale is shared by every variant so neighbouring tiles of different variants match
            // in tone; the fine detail differs.
            float n = 0.5f * TileNoise(u, v, 4, 3) + 0.3f * TileNoise(u, v, 8, seed) +
                      0.2f * TileNoise(u, v, 32, seed + 1);
            // The three weights add up to 1, so n stays within 0 to 1. Noise gathers around the
            // middle, and the stretch restores contrast: n = 0.3 or less gives Low, 0.5 gives 32%
            // of the way to High, and 0.925 or more gives High.
            Color col = Mix(p.Low, p.High, std::clamp((n - 0.3f) * 1.6f, 0.0f, 1.0f));
            c.Set(x, y, col);
        }
    }
    // Details, drawn at wrapped positions so they cross tile edges cleanly.
    int count = 18 + variant * 4;
    for (int i = 0; i < count; ++i) {
        // The second Hash argument acts as a channel number: 1 and 2 give the position and 3 the
        // kind, so the three values for one i are unrelated.
        float x = Hash(i, 1, seed) * GROUND_TILE, y = Hash(i, 2, seed) * GROUND_TILE;
        float kind = Hash(i, 3, seed);
        // Tries the detail at nine offsets, one tile apart. A detail at x = 3 is drawn again at
        // 131, where its left part fills the right edge of the tile. Copies more than 12 pixels
        // outside are skipped; a larger detail needs a wider margin, or it will be cut at the
        // seam.
        for (int ox = -1; ox <= 1; ++ox) {
            for (int oy = -1; oy <= 1; ++oy) {
                float px = x + ox * GROUND_TILE, py = y + oy * GROUND_TILE;
                if (px < -12 || py < -12 || px > GROUND_TILE + 12 || py > GROUND_TILE + 12) continue;
                if (theme == "forest") {
                    if (kind < 0.7f) {
                        c.Line(px, py, px - 2, py - 6, 0.9f, p.Speck);
                        c.Line(px + 2, py, px + 3, py - 5, 0.9f, p.Speck);
                    } else if (kind < 0.85f) {
                        c.Circle(px, py, 2.2f, Hex(0xFFF1A8));
                        c.Circle(px, py, 1, Hex(0xE8A03A));
                    } else {
                        c.Ellipse(px, py, 3.5f, 2.5f, Hex(0x8A8F88));
                    }
                } else if (theme == "desert") {
                    if (kind < 0.75f) {
                        c.Ellipse(px, py, 1.8f, 1.3f, p.Speck);
                    } else {
                        c.Arc(px, py + 8, 10, PI * 1.25f, PI * 1.75f, 1.2f, WithAlpha(p.Speck, 0.7f));
                    }
                } else {
                    if (kind < 0.7f) {
                        c.Circle(px, py, 1.4f, p.Detail);
                    } else {
                        c.Ellipse(px, py, 6, 2.5f, WithAlpha(p.Speck, 0.6f));
                    }
                }
            }
        }
    }
    return c;
}

// Heights are measured upwards from base by subtraction, since y grows downwards. Shapes are laid
// from back to front, starting with the ground shadow, and the outline comes last so that it
// follows the finished silhouette. The last branch of each theme also takes any higher variant, so
// raising DECO_VARIANTS alone repeats that picture.
Canvas Deco(const std::string& theme, int variant) {
    Canvas c(64, 96);
    float cx = 32, base = 92;
    c.Ellipse(cx, base - 2, 18, 4, Hex(0x000000, 0.22f));
    if (theme == "forest") {
        if (variant == 0) {  // round tree
            c.RoundRect(cx - 5, base - 40, 10, 38, 3, Shade(cx - 2, base - 30, 12, Hex(0x7A4A26)));
            c.Circle(cx, base - 58, 24, Shade(cx - 8, base - 68, 28, Hex(0x3E9A3A), 0.4f));
            c.Circle(cx - 14, base - 46, 12, Shade(cx - 18, base - 52, 14, Hex(0x3E9A3A), 0.4f));
            c.Circle(cx + 14, base - 46, 12, Shade(cx + 10, base - 52, 14, Hex(0x358A32), 0.4f));
        } else if (variant == 1) {  // pine
            c.Rect(cx - 4, base - 20, 8, 18, Hex(0x6B4424));
            // Tiers go from bottom to top, each 30 high but only 18 above the last, so they
            // overlap by 12. The first spans y 74 to 44 with half-width 24, the third y 38 to 8
            // with half-width 14.
            for (int i = 0; i < 3; ++i) {
                float y = base - 18 - i * 18.0f, w = 24 - i * 5.0f;
                c.Polygon({{cx - w, y}, {cx, y - 30}, {cx + w, y}},
                          Shade(cx - 6, y - 16, 24, Hex(0x2E7A3A), 0.4f));
            }
        } else if (variant == 2) {  // bush
            // The first entry fixes the tuple type for the bare braces after it, so its radius
            // must be a float literal.
            for (auto [x, y, r] :
                 {std::tuple{cx - 10, base - 12, 11.f}, {cx + 10, base - 12, 11.f}, {cx, base - 20, 13.f}}) {
                c.Circle(x, y, r, Shade(x - 4, y - 4, r, Hex(0x4AAA3E), 0.4f));
            }
            c.Circle(cx - 6, base - 22, 2.5f, Hex(0xE0443A));
            c.Circle(cx + 8, base - 16, 2.5f, Hex(0xE0443A));
        } else {  // mossy rock
            c.Ellipse(cx, base - 12, 20, 14, Shade(cx - 6, base - 18, 20, Hex(0x8A8F98)));
            c.Ellipse(cx - 4, base - 22, 10, 5, Hex(0x5FA04A));
        }
    } else if (theme == "desert") {
        if (variant == 0) {  // cactus
            Color g = Hex(0x4A9A3A);
            c.RoundRect(cx - 7, base - 60, 14, 58, 7, Shade(cx - 3, base - 40, 16, g));
            c.RoundRect(cx - 22, base - 44, 10, 22, 5, Shade(cx - 18, base - 36, 10, g));
            // Bridges the arm, which ends at x = 20, and the trunk, which starts at 25, by
            // covering 16 to 26.
            c.Rect(cx - 16, base - 28, 10, 7, g);
            c.RoundRect(cx + 12, base - 52, 10, 24, 5, Shade(cx + 16, base - 44, 10, g));
            c.Rect(cx + 6, base - 34, 10, 7, g);
            c.Circle(cx, base - 62, 4, Hex(0xF25A8A));
        } else if (variant == 1) {  // sandstone
            c.Polygon({{cx - 22, base - 2},
                       {cx - 16, base - 30},
                       {cx + 4, base - 38},
                       {cx + 20, base - 24},
                       {cx + 24, base - 2}},
                      Shade(cx - 6, base - 26, 28, Hex(0xC8905A)));
            c.Line(cx - 14, base - 16, cx + 18, base - 14, 1.2f, Hex(0xA0703A));
        } else if (variant == 2) {  // bones
            Skull(c, cx - 6, base - 14, 24, Hex(0xF0EAD8));
            c.Line(cx + 4, base - 6, cx + 22, base - 10, 2.5f, Hex(0xF0EAD8));
        } else {  // dry bush
            for (int i = 0; i < 7; ++i) {
                // Fans seven twigs over the upper half circle, where sine is negative. The half
                // step keeps the outer ones off the ground line and points the middle one (i = 3)
                // straight up.
                float a = PI + PI * (i + 0.5f) / 7;
                c.Line(cx, base - 4, cx + std::cos(a) * 22, base - 4 + std::sin(a) * 22, 1.3f, Hex(0x8A6A3A));
            }
        }
    } else {
        if (variant == 0) {  // snowy pine
            c.Rect(cx - 4, base - 20, 8, 18, Hex(0x6B4424));
            for (int i = 0; i < 3; ++i) {
                float y = base - 18 - i * 18.0f, w = 24 - i * 5.0f;
                c.Polygon({{cx - w, y}, {cx, y - 30}, {cx + w, y}},
                          Shade(cx - 6, y - 16, 24, Hex(0x2E6A5A), 0.4f));
                // The cap shares the tier's tip and stops 14 above its foot, where the tier has
                // narrowed to about 0.53 of w, so 0.55 just covers both slopes.
                c.Polygon({{cx - w * 0.55f, y - 14}, {cx, y - 30}, {cx + w * 0.55f, y - 14}}, Hex(0xF4F8FC));
            }
        } else if (variant == 1) {  // ice crystal
            Color ice = Hex(0x8AD8F8, 0.95f);
            c.Polygon({{cx - 8, base - 2},
                       {cx - 12, base - 40},
                       {cx - 2, base - 62},
                       {cx + 6, base - 40},
                       {cx + 4, base - 2}},
                      Linear(cx - 12, base - 60, Lighten(ice, 0.5f), cx + 6, base, ice));
            c.Polygon({{cx + 4, base - 2}, {cx + 10, base - 30}, {cx + 20, base - 36}, {cx + 16, base - 2}},
                      Linear(cx, base - 36, Lighten(ice, 0.4f), cx + 16, base, Darken(ice, 0.1f)));
        } else if (variant == 2) {  // snowman
            c.Circle(cx, base - 14, 13, Shade(cx - 4, base - 18, 14, Hex(0xF4F8FC), 0.25f));
            c.Circle(cx, base - 34, 9, Shade(cx - 3, base - 37, 10, Hex(0xF4F8FC), 0.25f));
            c.Circle(cx - 3, base - 36, 1.4f, INK);
            c.Circle(cx + 3, base - 36, 1.4f, INK);
            c.Polygon({{cx, base - 34}, {cx + 8, base - 33}, {cx, base - 32}}, Hex(0xF28A2A));
            // Drawn after both balls to hide their joint: the head reaches down to y = 67 and the
            // body up to 65.
            c.Rect(cx - 9, base - 28, 18, 3, Hex(0xD83A4A));
        } else {  // snowy rock
            c.Ellipse(cx, base - 12, 20, 14, Shade(cx - 6, base - 18, 20, Hex(0x7A8494)));
            c.Ellipse(cx - 2, base - 22, 14, 6, Hex(0xF4F8FC));
        }
    }
    c.Outline(INK, 1.5f);
    return c;
}

// The pieces stand on y = 78, which leaves two pixels below for the outline. Variant 0 and the
// rest differ in shape for forest and snow; desert keeps one slab and changes its colour, adding a
// gem for variant 1.
Canvas WallPiece(const std::string& theme, int variant) {
    Canvas c(64, 80);
    if (theme == "forest") {
        if (variant == 0) {  // sharpened stakes
            for (float x : {18.0f, 32.0f, 46.0f}) {
                c.Polygon({{x - 6, 78}, {x - 6, 20}, {x, 8}, {x + 6, 20}, {x + 6, 78}},
                          Shade(x - 2, 30, 20, Hex(0x8A5A30)));
            }
            c.Rect(8, 46, 48, 6, Hex(0x5E3B1C));
        } else {  // stone pillar
            c.RoundRect(14, 10, 36, 68, 4, Shade(24, 30, 40, Hex(0x8A8F98)));
            for (float y : {28.0f, 46.0f, 64.0f}) c.Line(16, y, 48, y, 1, Hex(0x5A606A));
            c.Ellipse(24, 14, 10, 4, Hex(0x5FA04A));
        }
    } else if (theme == "desert") {
        c.RoundRect(14, 12, 36, 66, 3, Shade(24, 30, 40, variant == 0 ? Hex(0xD0A060) : Hex(0xB88048)));
        c.Rect(10, 8, 44, 8, Hex(0xA0703A));
        for (float y : {30.0f, 50.0f}) c.Line(16, y, 48, y, 1, Hex(0x9A6A3A));
        if (variant == 1) c.Polygon({{26, 36}, {32, 28}, {38, 36}, {32, 44}}, Hex(0x3AB8F0));
    } else {
        Color ice = Hex(0x8AD8F8, 0.95f);
        if (variant == 0) {
            c.Polygon({{14, 78}, {22, 10}, {32, 40}, {40, 4}, {50, 78}},
                      Linear(14, 4, Lighten(ice, 0.5f), 50, 78, ice));
        } else {
            c.RoundRect(10, 18, 44, 60, 6, Linear(10, 18, Lighten(ice, 0.4f), 54, 78, Darken(ice, 0.1f)));
            c.Line(16, 26, 26, 40, 1.5f, Hex(0xFFFFFF, 0.8f));
        }
    }
    c.Outline(INK, 1.5f);
    return c;
}

}  // namespace

Atlas BuildTileAtlas(const std::string& theme) {
    // The size comes to 522: four ground tiles at 130 each, plus 2. The 4 is written out, so it
    // does not follow a change of GROUND_VARIANTS.
    AtlasBuilder builder("tiles_" + theme, (GROUND_TILE + 2) * 4 + 2);
    for (int i = 0; i < GROUND_VARIANTS; ++i) builder.Add("ground_" + std::to_string(i), Ground(theme, i));
    for (int i = 0; i < DECO_VARIANTS; ++i) builder.Add("deco_" + std::to_string(i), Deco(theme, i));
    for (int i = 0; i < WALL_VARIANTS; ++i)
        builder.Add("wall_boss_" + std::to_string(i), WallPiece(theme, i));
    return builder.Build();
}

}  // namespace Tools::Art
