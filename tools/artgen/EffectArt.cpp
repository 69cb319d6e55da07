/*
 * Draws battle visuals cell by cell: Make creates a canvas, runs a drawing callback on it and may
 * add an outline, and BuildEffectAtlas adds the result to the builder under a name. Animated
 * visuals add EFFECT_FRAMES cells with the frame number as suffix, and the callback turns that
 * number into a phase, a seed or a size. Random values come from generators seeded inside the
 * drawing helpers, so no state passes from one cell to the next.
 */
#include "tools/artgen/EffectArt.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Symbols.h"

namespace Tools::Art {

namespace {

using namespace Symbols;
constexpr float PI = std::numbers::pi_v<float>;

// A small deterministic generator so jagged shapes look the same on every run.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : _state(seed) {}
    // Steps the state, which wraps modulo 2^32 as unsigned arithmetic does, and returns its upper
    // 24 bits divided by 2^24. A float holds 24 bits exactly, so the result is at least 0 and
    // stays below 1. Adding or reordering a call changes the shapes drawn from later values.
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t _state;
};

// An outline of 0 adds no rim; the translucent auras, bolts, orbs and zones use that default to
// keep their soft edges.
Canvas Make(int w, int h, const std::function<void(Canvas&)>& draw, float outline = 0) {
    Canvas c(w, h);
    draw(c);
    if (outline > 0) c.Outline(INK, outline);
    return c;
}

// A jagged bolt from the top to the bottom of a w x h cell, with a glow and a white core.
void LightningBolt(Canvas& c, int w, int h, std::uint32_t seed, float width) {
    Lcg rng(seed);
    std::vector<Point> path;
    float x = w / 2.0f;
    int steps = 9;
    // Ten points at even heights. The sideways offset is measured from the centre, not from the
    // previous point, so the bolt can't wander off: at w = 80 it stays within 22 of x = 40,
    // between 18 and 62.
    for (int i = 0; i <= steps; ++i) {
        float y = h * static_cast<float>(i) / steps;
        path.push_back({x, y});
        x = w / 2.0f + (rng.Next() - 0.5f) * w * 0.55f;
    }
    // The strike point has to be the bottom centre, so the last random offset is overwritten.
    path.back().X = w / 2.0f;
    // A side branch.
    std::size_t from = 3 + static_cast<std::size_t>(rng.Next() * 3);
    // The index is 3, 4 or 5, because Next stays below 1, so it lies inside the ten points and the
    // branch leaves the middle of the bolt.
    std::vector<Point> branch = {path[from]};
    float bx = path[from].X, by = path[from].Y;
    float dir = rng.Next() < 0.5f ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) {
        bx += dir * w * 0.12f;
        by += h * 0.07f;
        branch.push_back({bx, by});
    }
    // Wide faint strokes come first, then the body, then the white core; in another order the glow
    // would veil the core. For width 5.5 the bolt's three strokes are 14.3, 5.5 and about 2.5.
    c.Polyline(path, width * 2.6f, Hex(0x6AB8FF, 0.35f));
    c.Polyline(branch, width * 1.6f, Hex(0x6AB8FF, 0.3f));
    c.Polyline(path, width, Hex(0xBFE6FF));
    c.Polyline(branch, width * 0.6f, Hex(0xBFE6FF));
    c.Polyline(path, width * 0.45f, Hex(0xFFFFFF));
    // The flash where it lands.
    c.Ellipse(w / 2.0f, h - width * 2, w * 0.35f, width * 2.2f,
              Radial(w / 2.0f, h - width * 2, w * 0.35f, Hex(0xFFFFFF, 0.9f), Hex(0x6AB8FF, 0)));
}

// A phase from 0 to 1 turns the six dots by one gap of 60 degrees. At 1 each dot would stand where
// its neighbour stood at 0, so four frames of 15 degrees lead back into the first.
void Aura(Canvas& c, int size, Color color, float phase) {
    float h = size / 2.0f;
    c.Ellipse(h, h, h - 2, (h - 2) * 0.5f, Radial(h, h, h, WithAlpha(color, 0.05f), WithAlpha(color, 0.35f)));
    c.Push();
    c.Translate(h, h);
    // Halving y flattens the ring and the path of the dots to match the ellipse above, which is
    // drawn outside the transform with its height already halved.
    c.Scale(1, 0.5f);
    c.Ring(0, 0, h - 4, 3, WithAlpha(Lighten(color, 0.3f), 0.9f));
    for (int i = 0; i < 6; ++i) {
        float a = phase * PI / 3 + PI / 3 * i;
        c.Circle(std::cos(a) * (h - 4), std::sin(a) * (h - 4), 3.5f, Lighten(color, 0.6f));
    }
    c.Pop();
}

void PoisonZone(Canvas& c, int size, int frame) {
    float h = size / 2.0f;
    Color green = Hex(0x7AD83A);
    c.Circle(h, h, h - 2, Radial(h, h, h - 2, WithAlpha(green, 0.28f), WithAlpha(green, 0.55f)));
    c.Ring(h, h, h - 4, 3, WithAlpha(Darken(green, 0.2f), 0.8f));
    // The same seed in every frame keeps each bubble in place, while its size and opacity follow
    // the frame. Three values are drawn per bubble, and that number must not depend on the frame.
    Lcg rng(101);
    for (int i = 0; i < 10; ++i) {
        float a = rng.Next() * 2 * PI, r = rng.Next() * (h - 16);
        // Growth starts at a random point, moves a quarter per frame and wraps at 1, so four
        // frames close the loop. A start of 0.6 gives 0.6, 0.85, 0.1, 0.35 and radii of 6.6, 8.1,
        // 3.6, 5.1.
        float grow = std::fmod(rng.Next() + frame * 0.25f, 1.0f);
        float br = 3 + 6 * grow;
        float bx = h + std::cos(a) * r, by = h + std::sin(a) * r;
        c.Circle(bx, by, br, WithAlpha(Lighten(green, 0.35f), 0.85f * (1 - grow * 0.6f)));
        c.Circle(bx - br * 0.3f, by - br * 0.3f, br * 0.3f, Hex(0xFFFFFF, 0.7f));
    }
}

// t is 0.25, 0.5, 0.75 and 1, so the burst is visible at once and full-sized in the last frame. In
// a 48 cell the star grows from 13.75 to 22 while the core shrinks and alpha drops from 0.825 to
// 0.3.
void Hit(Canvas& c, int size, int frame) {
    float h = size / 2.0f, t = (frame + 1) / static_cast<float>(EFFECT_FRAMES);
    float alpha = 1 - t * 0.7f;
    c.Polygon(Star(h, h, (h - 2) * (0.5f + 0.5f * t), (h - 2) * 0.3f * (0.5f + 0.5f * t), 8, t * 0.4f),
              Hex(0xFFE14A, alpha));
    c.Circle(h, h, h * 0.3f * (1.2f - t * 0.6f), Hex(0xFFFFFF, alpha));
}

}  // namespace

Atlas BuildEffectAtlas() {
    AtlasBuilder builder("effects", 1024);
    // Projectiles point right (+x); rotate them toward their heading.
    builder.Add(
        "arrow_hero",
        Make(
            56, 20, [](Canvas& c) { ArrowShape(c, 4, 10, 52, 10, 3.2f, Hex(0x9A6434), Hex(0xDCE2E8)); },
            1.2f));
    builder.Add(
        "arrow_monster",
        Make(
            56, 20, [](Canvas& c) { ArrowShape(c, 4, 10, 52, 10, 3.2f, Hex(0x3A2A3A), Hex(0xE0443A)); },
            1.2f));
    builder.Add("arrow_bone", Make(
                                  56, 20,
                                  [](Canvas& c) {
                                      c.Line(8, 10, 48, 10, 3, Hex(0xECE6D2));
                                      for (float x : {8.0f, 48.0f}) {
                                          c.Circle(x, 7, 4, Hex(0xECE6D2));
                                          c.Circle(x, 13, 4, Hex(0xECE6D2));
                                      }
                                  },
                                  1.2f));
    // The divisor 4 in these callbacks repeats EFFECT_FRAMES; the two must change together or the
    // dots would jump when the animation restarts.
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("aura_monster_" + std::to_string(i),
                    Make(96, 96, [i](Canvas& c) { Aura(c, 96, Hex(0xE0443A), i / 4.0f); }));
    }
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("aura_pet_" + std::to_string(i),
                    Make(96, 96, [i](Canvas& c) { Aura(c, 96, Hex(0x4AD8A0), i / 4.0f); }));
    }
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("pet_summon_" + std::to_string(i), Make(96, 96, [i](Canvas& c) {
                        float t = (i + 1) / 4.0f;
                        for (int k = 0; k < 3; ++k) {
                            float r = 10 + 34 * t - k * 8;
                            // In the first frame the radii are 18.5, 10.5 and 2.5, and the third
                            // ring is left out as too small; in the last they are 44, 36 and 28.
                            if (r > 4) c.Ring(48, 48, r, 3, Hex(0xFFE08A, 0.9f - 0.25f * k));
                        }
                        c.Polygon(Star(48, 48, 10 + 14 * t, 4, 4, t), Hex(0xFFFFFF, 1 - t * 0.5f));
                    }));
    }
    // Lightning hangs from the top of its cell; its foot (the strike point) is the bottom centre.
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        // A different seed per frame, here 7, 38, 69 and 100, gives each its own bolt, so playing
        // the frames flickers.
        builder.Add("lightning_big_" + std::to_string(i),
                    Make(80, 224, [i](Canvas& c) { LightningBolt(c, 80, 224, 7 + i * 31, 5.5f); }));
    }
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("lightning_random_" + std::to_string(i),
                    Make(48, 144, [i](Canvas& c) { LightningBolt(c, 48, 144, 91 + i * 17, 3.5f); }));
    }
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("orb_fire_" + std::to_string(i), Make(48, 48, [i](Canvas& c) {
                        Orb(c, 24, 24, 22, Hex(0xFF7A1A), Hex(0xFFB03A));
                        // The ball above stays still; the flame alone turns, 22.5 degrees per
                        // frame, and alternates between size 24 and 27.
                        c.Push();
                        c.Translate(24, 24);
                        c.Rotate(i * PI / 8);
                        Flame(c, 0, 0, 24 + (i % 2) * 3, Hex(0xFF5A1A), Hex(0xFFE07A));
                        c.Pop();
                    }));
    }
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("orb_frost_" + std::to_string(i), Make(48, 48, [i](Canvas& c) {
                        Orb(c, 24, 24, 22, Hex(0x5AC8F8), Hex(0xBCEBFF));
                        c.Push();
                        c.Translate(24, 24);
                        c.Rotate(i * PI / 12);
                        Snowflake(c, 0, 0, 24, Hex(0xFFFFFF));
                        c.Pop();
                    }));
    }
    builder.Add("blade", Make(
                             56, 56, [](Canvas& c) { Blade(c, 28, 28, 50, 0); }, 1.4f));
    builder.Add("prison", Make(
                              96, 96, [](Canvas& c) { Cage(c, 48, 50, 88, Hex(0xC8CDD3)); }, 1.6f));
    builder.Add("gravestone", Make(
                                  48, 56, [](Canvas& c) { Gravestone(c, 24, 30, 48); }, 1.6f));
    builder.Add("iron_bastion", Make(128, 128, [](Canvas& c) {
                    c.Circle(64, 64, 60, Radial(64, 64, 60, Hex(0xA7B0BC, 0.1f), Hex(0xC8D4E0, 0.45f)));
                    c.Ring(64, 64, 58, 4, Hex(0xDCE4EE, 0.9f));
                    for (int i = 0; i < 8; ++i) {
                        float a = PI / 4 * i;
                        // Subtracting 6 centres the 12-wide plate on the ring. The rightmost one
                        // ends at 64 + 58 + 6 = 128, exactly the cell's edge, so a larger ring or
                        // plate would be cut off.
                        c.RoundRect(64 + std::cos(a) * 58 - 6, 64 + std::sin(a) * 58 - 6, 12, 12, 2,
                                    Hex(0xA7B0BC));
                    }
                }));
    builder.Add("reactive_block", Make(96, 96, [](Canvas& c) {
                    std::vector<Point> hex;
                    for (int i = 0; i < 6; ++i)
                        hex.push_back({48 + std::cos(PI / 3 * i) * 44, 48 + std::sin(PI / 3 * i) * 44});
                    c.Polygon(hex, Radial(48, 48, 44, Hex(0x5AB8F8, 0.12f), Hex(0x5AB8F8, 0.5f)));
                    // The polyline is open, so the first corner is repeated to close the rim.
                    hex.push_back(hex.front());
                    c.Polyline(hex, 2.5f, Hex(0xBFE6FF, 0.95f));
                }));
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("zone_poison_" + std::to_string(i),
                    Make(128, 128, [i](Canvas& c) { PoisonZone(c, 128, i); }));
    }
    // Small marks shown over a creature while a timed effect runs.
    builder.Add("effect_poison", Make(
                                     40, 40, [](Canvas& c) { Skull(c, 20, 18, 30, Hex(0x9CF06A)); }, 1.4f));
    builder.Add("effect_slow", Make(
                                   40, 40, [](Canvas& c) { Snowflake(c, 20, 20, 32, Hex(0x8AD8FF)); }, 1.4f));
    builder.Add("effect_bleed",
                Make(
                    40, 40,
                    [](Canvas& c) {
                        // Spelling out the first pair lets the list's element type be deduced; the
                        // other braces convert to it. Circle and triangle overlap to form a drop
                        // with its tip at y - 8.
                        for (auto [x, y] : {std::pair{12.f, 16.f}, {26.f, 12.f}, {20.f, 26.f}}) {
                            c.Circle(x, y + 3, 5, Hex(0xD8283A));
                            c.Polygon({{x - 4.5f, y + 1}, {x, y - 8}, {x + 4.5f, y + 1}}, Hex(0xD8283A));
                        }
                    },
                    1.4f));
    builder.Add("effect_heal", Make(
                                   40, 40, [](Canvas& c) { Plus(c, 20, 20, 30, Hex(0x5AE05A)); }, 1.4f));
    builder.Add("effect_regeneration", Make(
                                           40, 40,
                                           [](Canvas& c) {
                                               Heart(c, 20, 20, 28, Hex(0xFF7AA0));
                                               Plus(c, 30, 10, 12, Hex(0x5AE05A));
                                           },
                                           1.4f));
    builder.Add("effect_stun", Make(
                                   40, 40,
                                   [](Canvas& c) {
                                       for (int i = 0; i < 3; ++i) {
                                           float a = 2 * PI * i / 3;
                                           c.Polygon(
                                               Star(20 + std::cos(a) * 11, 20 + std::sin(a) * 6, 7, 3, 5),
                                               Hex(0xFFE14A));
                                       }
                                   },
                                   1.2f));
    // Stage pickups.
    builder.Add("pickup_heal", Make(
                                   48, 48, [](Canvas& c) { Heart(c, 24, 24, 40, Hex(0xE8384A)); }, 1.6f));
    builder.Add("pickup_skill", Make(
                                    48, 48,
                                    [](Canvas& c) {
                                        c.Circle(24, 24, 22,
                                                 Radial(24, 24, 22, Hex(0xFFF1A8, 0.9f), Hex(0xFFC21A, 0)));
                                        c.RoundRect(11, 12, 26, 26, 4, Shade(18, 18, 24, Hex(0x7A4AD8)));
                                        c.Polygon(Star(24, 25, 9, 4, 5), Hex(0xFFE14A));
                                    },
                                    1.6f));
    builder.Add("pickup_attack", Make(
                                     48, 48, [](Canvas& c) { Sword(c, 10, 38, -PI / 4, 38); }, 1.6f));
    builder.Add("pickup_effect", Make(
                                     48, 48, [](Canvas& c) { Potion(c, 24, 25, 42, Hex(0x3AB8F0)); }, 1.6f));
    for (int i = 0; i < EFFECT_FRAMES; ++i) {
        builder.Add("hit_" + std::to_string(i), Make(48, 48, [i](Canvas& c) { Hit(c, 48, i); }));
    }
    builder.Add("shadow", Make(64, 24, [](Canvas& c) {
                    // Both gradient colours are black and only alpha changes, so the edge fades
                    // without a tint.
                    c.Ellipse(32, 12, 30, 10, Radial(32, 12, 30, Hex(0x000000, 0.45f), Hex(0x000000, 0)));
                }));
    return builder.Build();
}

}  // namespace Tools::Art
