/*
 * Draws the animation frames of each creature kind from plain shapes and packs them into one atlas
 * per kind. BuildMonsterAtlas steps through the actions; for each frame MakePose turns the action
 * and index into a Pose, and DrawFrame sets up a canvas, runs the kind's drawer with that pose,
 * then outlines and fades the result. Drawers work in creature units with y growing downward, so
 * heights above the ground are negative, and they paint back to front: moving a call changes what
 * covers what. Their tests on Strike and Death rely on the values MakePose hands out, so change
 * both together.
 */
#include "tools/artgen/MonsterArt.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/Canvas.h"

namespace Tools::Art {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
const Color INK = Hex(0x1B1420);

// How one frame of an action moves the creature.
struct Pose {
    float Bob = 0;  // lift off the ground, units
    // Scale factors about the feet; 1 leaves the creature at its drawn size.
    float SquashX = 1, SquashY = 1;
    float Lunge = 0;   // forward shift, units
    float Step = 0;    // leg swing -1..1
    float Flap = 0;    // wing position -1..1
    float Strike = 0;  // attack intensity 0..1
    float Death = 0;   // 0 alive .. 1 down
};

// Idle and walk divide by count, so the frame after the last would equal frame 0 and the loop
// closes without a repeated picture. Attack and dead divide by count - 1, so their last frame
// lands exactly on the end pose. An action name other than the first three gets the death pose.
Pose MakePose(const std::string& action, int frame, int count) {
    Pose p;
    float phase = static_cast<float>(frame) / static_cast<float>(count);
    float wave = std::sin(2 * PI * phase);
    if (action == "idle") {
        // With four frames wave is 0, 1, 0, -1, so Bob runs 1.5, 3, 1.5, 0 and never drops below
        // the ground line. Width shrinks while height grows, which keeps the bulk roughly
        // constant.
        p.Bob = 1.5f + 1.5f * wave;
        p.SquashY = 1 + 0.035f * wave;
        p.SquashX = 1 - 0.025f * wave;
        p.Flap = wave;
    } else if (action == "walk") {
        p.Step = wave;
        // The body rises twice per cycle, once for each leg. With six frames Bob is 4, 2, 2, 4, 2,
        // 2: highest when Step is 0 and the legs pass each other, lower when they are spread.
        p.Bob = 4 * std::fabs(std::cos(PI * phase * 2));
        p.SquashY = 1 + 0.05f * std::cos(4 * PI * phase);
        p.SquashX = 1 - 0.04f * std::cos(4 * PI * phase);
        p.Flap = std::sin(4 * PI * phase);
    } else if (action == "attack") {
        // A single-frame action goes straight to t = 1, which also avoids dividing by zero.
        float t = count > 1 ? static_cast<float>(frame) / static_cast<float>(count - 1) : 1.0f;
        // Wind up, then strike forward, then recover.
        p.Strike = t < 0.34f ? 0.15f : (t < 0.8f ? 1.0f : 0.5f);
        // Four frames give t = 0, 0.33, 0.67, 1: the first two wind up (Strike 0.15, shifted back
        // 4), the third hits (Strike 1, forward 10) and the last recovers at exactly 0.5. The
        // drawers ask for Strike > 0.5, which only the hit passes.
        p.Lunge = t < 0.34f ? -4 : (t < 0.8f ? 10 : 4);
        p.SquashX = 1 + 0.08f * p.Strike;
        p.SquashY = 1 - 0.05f * p.Strike;
        p.Flap = t < 0.34f ? 1 : -1;
        p.Bob = 1;
    } else {
        float t = count > 1 ? static_cast<float>(frame) / static_cast<float>(count - 1) : 1.0f;
        // Four frames give 0, 0.33, 0.67, 1. Frame 0 still shows the creature alive; from frame 1
        // on it passes the drawers' Death > 0.3 test, which crosses out the eyes.
        p.Death = t;
    }
    return p;
}

void Eyes(Canvas& c, float x, float y, float r, bool dead, Color iris = INK, float gap = 2.6f) {
    for (float ex : {x, x + r * gap}) {
        if (dead) {
            c.Line(ex - r * 0.8f, y - r * 0.8f, ex + r * 0.8f, y + r * 0.8f, r * 0.28f, INK);
            c.Line(ex - r * 0.8f, y + r * 0.8f, ex + r * 0.8f, y - r * 0.8f, r * 0.28f, INK);
        } else {
            c.Circle(ex, y, r, Hex(0xFFFFFF));
            // The iris is shifted towards +x so that the creature looks the way it faces.
            c.Circle(ex + r * 0.3f, y + r * 0.1f, r * 0.55f, iris);
            c.Circle(ex + r * 0.05f, y - r * 0.3f, r * 0.22f, Hex(0xFFFFFF));
        }
    }
}

void GlowEyes(Canvas& c, float x, float y, float r, Color glow, bool dead, float gap = 2.6f) {
    for (float ex : {x, x + r * gap}) {
        if (dead) {
            c.Line(ex - r, y - r, ex + r, y + r, r * 0.35f, INK);
            c.Line(ex - r, y + r, ex + r, y - r, r * 0.35f, INK);
        } else {
            // The translucent halo goes down first; painted later it would tint the solid eye and
            // its white core.
            c.Circle(ex, y, r * 1.8f, WithAlpha(glow, 0.35f));
            c.Circle(ex, y, r, glow);
            c.Circle(ex, y, r * 0.45f, Hex(0xFFFFFF));
        }
    }
}

// The two legs swing in opposite directions because side flips the sign of Step. The side -1 leg
// is painted first and darker, so it reads as the far one. Call this before drawing the body,
// which then hides the hip ends.
void Legs(Canvas& c, const Pose& p, float hipY, float spread, float width, Color color, float stride = 10) {
    for (int side = -1; side <= 1; side += 2) {
        float swing = side * p.Step * stride;
        float hipX = side * spread * 0.4f;
        c.Line(hipX, hipY, hipX + swing, -width * 0.6f, width, Darken(color, side < 0 ? 0.25f : 0.0f));
        c.Ellipse(hipX + swing + 3, -width * 0.5f, width * 1.3f, width * 0.8f, Darken(color, 0.35f));
    }
}

// Death flattens and widens the blob: height goes from 30 to 13.5 and half width from 38 to 48.
// DrawFrame adds its own sinking scale on top of that.
void Slime(Canvas& c, const Pose& p) {
    Color base = Hex(0x74D14C);
    float dead = p.Death;
    float height = 30 * (1 - 0.55f * dead);
    c.Ellipse(0, -height, 38 + 10 * dead, height, Shade(-8, -height - 10, 44, base));
    // The ellipse alone would touch the ground at one point; this box fills its lower half to give
    // the blob a flat base.
    c.RoundRect(-38 - 10 * dead, -height, 76 + 20 * dead, height, 10, Shade(-8, -height - 10, 44, base));
    c.Ellipse(-14, -height - 14 * (1 - dead), 10, 6, WithAlpha(Hex(0xFFFFFF), 0.65f));
    float eyeY = -height - 4 * (1 - dead);
    Eyes(c, 6, eyeY, 5.5f, dead > 0.3f);
    if (p.Strike > 0.5f) {
        c.Ellipse(18, eyeY + 14, 9, 7, Hex(0x2B1020));
        c.Polygon({{12, eyeY + 8}, {15, eyeY + 13}, {18, eyeY + 8}}, Hex(0xFFFFFF));
    } else if (dead < 0.3f) {
        c.Arc(18, eyeY + 8, 5, 0.3f, PI - 0.3f, 2.2f, INK);
    }
}

// A flier hangs in the air by its own offset, 46 units up when alive and 6 when dead. It adds
// twice Bob to the lift DrawFrame already applies, so it hovers about three times as far as a
// walker bobs.
void Bat(Canvas& c, const Pose& p) {
    Color base = Hex(0x8A5BD6);
    float fly = 46 - 40 * p.Death;
    float cy = -fly - p.Bob * 2;
    float tip = cy - 24 * p.Flap * (1 - p.Death);
    Color wing = Hex(0x5B3A96);
    for (int side = -1; side <= 1; side += 2) {
        float s = static_cast<float>(side);
        // Points based on tip move with the flap while those based on cy stay with the body, so
        // the wing bends instead of sliding. At Flap 1 the tip is 24 units above the body centre,
        // at -1 as far below.
        c.Polygon({{s * 8, cy - 6},
                   {s * 40, tip - 6},
                   {s * 44, tip + 8},
                   {s * 34, cy + 4},
                   {s * 26, tip + 14},
                   {s * 18, cy + 8},
                   {s * 8, cy + 8}},
                  Linear(0, cy - 20, Lighten(wing, 0.25f), 0, cy + 20, Darken(wing, 0.2f)));
    }
    c.Polygon({{-12, cy - 10}, {-8, cy - 30}, {-1, cy - 14}}, Darken(base, 0.15f));
    c.Polygon({{4, cy - 14}, {12, cy - 30}, {14, cy - 10}}, Darken(base, 0.15f));
    c.Circle(0, cy, 18, Shade(-4, cy - 6, 20, base));
    if (p.Death > 0.3f) {
        Eyes(c, -2, cy - 2, 4, true, INK, 2.4f);
    } else {
        GlowEyes(c, -1, cy - 3, 3.6f, Hex(0xFFD23F), false, 2.8f);
    }
    float mouth = cy + 8;
    c.Polygon({{2, mouth}, {5, mouth + (p.Strike > 0.5f ? 9 : 5)}, {7, mouth}}, Hex(0xFFFFFF));
    c.Polygon({{10, mouth}, {12, mouth + (p.Strike > 0.5f ? 9 : 5)}, {15, mouth}}, Hex(0xFFFFFF));
}

// The bones are layered from the far side to the near one: legs, spine, ribs, back arm, sword arm,
// then the head.
void Skeleton(Canvas& c, const Pose& p) {
    Color bone = Hex(0xECE6D2);
    Color shadow = Hex(0xB9B098);
    Legs(c, p, -30, 16, 4.5f, bone);
    c.Line(0, -30, 0, -52, 4, shadow);
    c.RoundRect(-13, -56, 26, 22, 8, Shade(-4, -50, 18, bone));
    for (float ry : {-50.f, -44.f, -38.f}) c.Line(-9, ry, 9, ry, 1.6f, shadow);
    c.RoundRect(-10, -34, 20, 7, 3, bone);  // pelvis
    // Back arm.
    c.Line(-8, -52, -16 - 4 * p.Step, -34, 3.5f, shadow);
    // Sword arm swings from raised to forward on a strike.
    float angle = p.Strike > 0.5f ? 0.2f : (p.Strike > 0 ? -1.9f : -0.7f - 0.15f * p.Step);
    // With y downward a negative angle points up. The middle value, -1.9, serves both wind-up and
    // recovery, since both have Strike above 0 but not above 0.5; it raises the blade slightly
    // backwards. The hit uses 0.2, which puts the hand near (25.7, -34.8) with the blade almost
    // level.
    float hx = 10 + std::cos(angle) * 16, hy = -52 + std::sin(angle) * 16 + 14;
    c.Line(9, -52, hx, hy, 3.5f, bone);
    float bx = hx + std::cos(angle) * 30, by = hy + std::sin(angle) * 30;
    c.Line(hx, hy, bx, by, 3.2f, Linear(hx, hy, Hex(0xC9CED6), bx, by, Hex(0x8C939E)));
    // The crossguard runs through the hand at right angles to the blade, using the direction
    // (-sin, cos).
    c.Line(hx - std::sin(angle) * 7, hy + std::cos(angle) * 7, hx + std::sin(angle) * 7,
           hy - std::cos(angle) * 7, 2.5f, Hex(0x7A5A3A));
    // Skull with a jaw that drops on the strike.
    c.RoundRect(-6, -64 + 6 * p.Strike, 22, 8, 3, shadow);
    // The skull is painted over the jaw, so at rest only a sliver of jaw shows; at full strike it
    // has dropped 6 units.
    c.Circle(4, -72, 15, Shade(0, -78, 16, bone));
    if (p.Death > 0.3f) {
        Eyes(c, 0, -73, 3.6f, true, INK, 3.0f);
    } else {
        c.Circle(0, -73, 4.6f, INK);
        c.Circle(12, -73, 4.6f, INK);
        c.Circle(0, -73, 2, Hex(0xFF4A3A));
        c.Circle(12, -73, 2, Hex(0xFF4A3A));
    }
    c.Line(6, -65, 8, -64, 1.4f, INK);
}

// Body parts hang from lift, which falls from 16 to 8 on death, while the feet stay on the ground,
// so the body settles between its legs.
void Spider(Canvas& c, const Pose& p) {
    Color body = Hex(0x3C2B45);
    float down = p.Death;
    float lift = 16 - 8 * down;
    // Four legs a side splay out with high knees; the far side is darker and shifted back.
    for (int side = 0; side < 2; ++side) {
        Color leg = Darken(body, side == 0 ? 0.35f : 0.0f);
        float off = side == 0 ? -4.0f : 4.0f;
        for (int i = 0; i < 4; ++i) {
            float fi = static_cast<float>(i);
            // Neighbouring legs swing in opposite directions, and so do the near and far legs with
            // the same index: i = 0 gets +1 on the far side and -1 on the near one. The factor 1 -
            // down stops the gait on death.
            float swing = (i % 2 == side ? 1.0f : -1.0f) * p.Step * 5 * (1 - down);
            float rootX = -10 + fi * 8 + off;
            float kneeX = -30 + fi * 20 + off * 0.5f + swing * 0.5f;
            float footX = -44 + fi * 29 + off + swing;
            // The knee takes half the foot's swing and sinks from y = -50 to -24 as the creature
            // dies.
            c.Polyline({{rootX, -lift - 14}, {kneeX, -lift - 34 + 18 * down}, {footX, -2}}, 2.8f, leg);
        }
    }
    c.Ellipse(-14, -lift - 16, 24, 18, Shade(-18, -lift - 24, 24, body, 0.5f));
    c.Polygon({{-16, -lift - 26}, {-10, -lift - 18}, {-16, -lift - 10}, {-22, -lift - 18}}, Hex(0xE0362F));
    c.Circle(16, -lift - 12, 12, Shade(12, -lift - 18, 13, Lighten(body, 0.1f), 0.5f));
    if (down > 0.3f) {
        Eyes(c, 15, -lift - 15, 3, true, INK, 2.6f);
    } else {
        // The first element spells out std::tuple so that the list's type can be deduced; the
        // plain braces after it convert to that type.
        for (auto [ex, ey, r] :
             {std::tuple{16.f, -16.f, 3.f}, {23.f, -15.f, 3.f}, {13.f, -11.f, 2.f}, {21.f, -9.f, 2.f}}) {
            c.Circle(ex, -lift + ey, r, Hex(0xFF3B30));
        }
    }
    float fang = p.Strike > 0.5f ? 8 : 5;
    c.Line(24, -lift - 6, 28, -lift - 6 + fang, 1.8f, Hex(0xF2F2F2));
    c.Line(20, -lift - 4, 23, -lift - 4 + fang, 1.8f, Hex(0xF2F2F2));
}

void Mushroom(Canvas& c, const Pose& p) {
    Color cap = Hex(0xE0433A);
    Color stem = Hex(0xF1DEBB);
    Legs(c, p, -12, 18, 5, Hex(0xC9A97C), 7);
    c.RoundRect(-17, -46, 34, 38, 12, Shade(-4, -34, 24, stem));
    Eyes(c, 0, -28, 4.2f, p.Death > 0.3f);
    if (p.Strike > 0.5f) {
        c.Ellipse(12, -17, 6, 4, Hex(0x4A1A14));
    } else {
        c.Arc(9, -20, 4, 0.3f, PI - 0.3f, 1.8f, INK);
    }
    float tilt = p.Strike > 0.5f ? 6 : 0;
    c.Push();
    c.Translate(0, -46);
    // On a hit this is 6 degrees times 3, so the cap tips forward 18 degrees. Moving the origin to
    // the stem's top first makes it turn about that joint rather than about the feet.
    c.Rotate(tilt * PI / 180 * 3);
    c.Polygon({{-38, 4}, {-34, -12}, {-20, -26}, {0, -32}, {20, -26}, {34, -12}, {38, 4}},
              Shade(-8, -18, 36, cap, 0.45f));
    c.RoundRect(-38, -2, 76, 9, 4, Darken(cap, 0.25f));
    for (auto [sx, sy, r] :
         {std::tuple{-18.f, -14.f, 6.f}, {6.f, -22.f, 5.f}, {22.f, -10.f, 5.5f}, {-2.f, -9.f, 3.5f}}) {
        c.Circle(sx, sy, r, Hex(0xFFF6E8));
    }
    c.Pop();
}

// The body is a single outline, listed in order: over the head from left to right, down the right
// side, then back along the wavy hem. Points added out of order would make the polygon cross
// itself.
void Ghost(Canvas& c, const Pose& p) {
    Color base = Hex(0xA7ECF7, 0.92f);
    float cy = -52 - p.Bob * 2 + 30 * p.Death;
    std::vector<Point> body;
    for (int i = 0; i <= 16; ++i) {
        // With y downward, angles from PI to 2 PI trace the upper half of the circle.
        float a = PI + PI * i / 16.0f;
        body.push_back({std::cos(a) * 26, cy + std::sin(a) * 26});
    }
    float wave = p.Flap * 3;
    body.push_back({26, cy + 30});
    for (int i = 0; i < 4; ++i) {
        float fi = static_cast<float>(i);
        // Four scallops of 13 units cover the full width of 52 and end at x = -26 under the start
        // of the arc. Alternate tips move up and down in opposition, by up to 3 units at full
        // Flap.
        body.push_back({26 - 13 * fi - 6.5f, cy + 38 + ((i % 2) ? wave : -wave)});
        body.push_back({26 - 13 * (fi + 1), cy + 30});
    }
    c.Polygon(body, Shade(-6, cy - 10, 34, base, 0.3f));
    // A little arm low on the front side, thrust forward on a strike.
    float armY = cy + 16 - 6 * p.Strike;
    c.Ellipse(22 + 8 * p.Strike, armY, 6, 4, Darken(base, 0.08f));
    if (p.Death > 0.3f) {
        Eyes(c, 2, cy - 4, 4, true, INK, 3);
    } else {
        c.Ellipse(3, cy - 4, 4, 6, Hex(0x1E3446));
        c.Ellipse(15, cy - 4, 4, 6, Hex(0x1E3446));
    }
    c.Ellipse(10, cy + 9, p.Strike > 0.5f ? 6 : 3, p.Strike > 0.5f ? 7 : 3, Hex(0x1E3446));
}

void Ogre(Canvas& c, const Pose& p) {
    Color skin = Hex(0x93A45A);
    Color cloth = Hex(0x7A4B2A);
    Legs(c, p, -26, 26, 8, skin, 8);
    c.Ellipse(0, -46, 30, 28, Shade(-8, -56, 32, skin));
    c.Ellipse(4, -38, 18, 14, Lighten(skin, 0.2f));
    c.RoundRect(-28, -30, 56, 12, 4, cloth);
    c.Line(-24, -64, -34 - 5 * p.Step, -34, 7, Darken(skin, 0.2f));
    // Club arm.
    float angle = p.Strike > 0.5f ? 0.3f : (p.Strike > 0 ? -2.0f : -1.1f);
    // The arm works as in Skeleton: raised for wind-up and recovery, nearly level on the hit, with
    // its own resting angle otherwise. The club hangs on the same angle, so hand, shaft and head
    // stay in line.
    float hx = 26 + std::cos(angle) * 10, hy = -60 + std::sin(angle) * 10 + 16;
    c.Line(22, -62, hx, hy, 7, skin);
    float bx = hx + std::cos(angle) * 30, by = hy + std::sin(angle) * 30;
    c.Line(hx, hy, bx, by, 6, Hex(0x8B5A2B));
    c.Circle(bx, by, 11, Shade(bx - 3, by - 3, 12, Hex(0x9C6B3A)));
    for (int i = 0; i < 5; ++i) {
        // Five spikes fan out up to 1.4 radians either side of the shaft's direction, leaving the
        // handle side bare. Their bases lie at radius 9, inside the head's 11, so no gap shows,
        // and the tips reach 17.
        float a = angle + (i - 2) * 0.7f;
        c.Polygon({{bx + std::cos(a + 0.3f) * 9, by + std::sin(a + 0.3f) * 9},
                   {bx + std::cos(a) * 17, by + std::sin(a) * 17},
                   {bx + std::cos(a - 0.3f) * 9, by + std::sin(a - 0.3f) * 9}},
                  Hex(0xDCD6C8));
    }
    // Head with tusks and horns.
    c.Polygon({{-10, -84}, {-18, -102}, {-4, -90}}, Hex(0xE8E0C8));
    c.Polygon({{12, -88}, {20, -104}, {20, -86}}, Hex(0xE8E0C8));
    c.Circle(4, -80, 17, Shade(0, -86, 18, skin));
    if (p.Death > 0.3f) {
        Eyes(c, -2, -84, 3.5f, true, INK, 3);
    } else {
        GlowEyes(c, -1, -84, 3, Hex(0xFF5A2A), false, 3.6f);
    }
    c.Polygon({{0, -72}, {3, -80}, {5, -72}}, Hex(0xFFFFFF));
    c.Polygon({{13, -72}, {15, -80}, {18, -72}}, Hex(0xFFFFFF));
}

void Demon(Canvas& c, const Pose& p) {
    Color skin = Hex(0xCF3A2E);
    Color wing = Hex(0x3A1F2E);
    // The wings beat only while alive. They are painted before legs and body so that they stay
    // behind them.
    float flap = p.Flap * (1 - p.Death);
    for (int side = -1; side <= 1; side += 2) {
        float s = static_cast<float>(side);
        float tip = -96 - 14 * flap;
        c.Polygon(
            {{s * 8, -70}, {s * 46, tip}, {s * 50, tip + 30}, {s * 38, -62}, {s * 30, -48}, {s * 10, -52}},
            Linear(0, -100, Lighten(wing, 0.2f), 0, -50, wing));
    }
    Legs(c, p, -26, 20, 6.5f, Darken(skin, 0.2f), 9);
    // Flame tail.
    c.Polyline({{-10, -30}, {-26, -22}, {-36, -30}}, 3, Darken(skin, 0.3f));
    c.Polygon({{-36, -30}, {-46, -38}, {-40, -26}}, Hex(0xFFB020));
    c.RoundRect(-20, -66, 40, 40, 14, Shade(-6, -56, 30, skin));
    c.Polygon({{-12, -58}, {12, -58}, {0, -40}}, Darken(skin, 0.25f));
    // Fire hand on a strike.
    float reach = p.Strike > 0.5f ? 26 : 12;
    c.Line(16, -60, 16 + reach, -52 + (p.Strike > 0.5f ? -4 : 8), 5.5f, skin);
    if (p.Strike > 0.5f) {
        c.Circle(16 + reach + 6, -56, 10,
                 Radial(16 + reach + 6, -56, 10, Hex(0xFFF2A0), Hex(0xFF6A00, 0.8f)));
    }
    c.Line(-16, -60, -22 - 3 * p.Step, -38, 5.5f, Darken(skin, 0.2f));
    c.Polygon({{-12, -88}, {-24, -112}, {-4, -94}}, Hex(0x2A1A22));
    c.Polygon({{10, -94}, {24, -112}, {18, -88}}, Hex(0x2A1A22));
    c.Circle(2, -80, 16, Shade(-2, -86, 17, skin));
    if (p.Death > 0.3f) {
        Eyes(c, -3, -82, 3.5f, true, INK, 3);
    } else {
        GlowEyes(c, -2, -82, 3, Hex(0xFFE14A), false, 3.8f);
    }
    c.Arc(5, -74, 6, 0.2f, PI - 0.2f, 2, INK);
}

void Golem(Canvas& c, const Pose& p) {
    Color stone = Hex(0x8F9BB0);
    Color glow = Hex(0x5FF2FF);
    Legs(c, p, -22, 22, 8, Darken(stone, 0.1f), 7);
    c.RoundRect(-26, -68, 52, 46, 14, Shade(-8, -56, 36, stone));
    c.Polyline({{-8, -60}, {0, -48}, {-4, -36}, {6, -28}}, 2, glow);
    c.Circle(0, -48, 5, glow);
    float reach = p.Strike > 0.5f ? 20 : 0;
    c.Line(-22, -60, -30 - 4 * p.Step, -36, 8, Darken(stone, 0.2f));
    c.Circle(-30 - 4 * p.Step, -32, 9, Darken(stone, 0.25f));
    // The near arm straightens forward and up together: reach 20 also lifts it by 12, moving the
    // fist from (32, -34) to (52, -46). The fist repeats the same terms, so keep both lines in
    // step.
    c.Line(22, -60, 30 + reach, -38 - reach * 0.6f, 8, stone);
    c.Circle(32 + reach, -34 - reach * 0.6f, 11, Shade(30 + reach, -38 - reach * 0.6f, 11, stone));
    c.RoundRect(-14, -90, 30, 24, 8, Shade(-4, -84, 18, Lighten(stone, 0.1f)));
    if (p.Death > 0.3f) {
        Eyes(c, -4, -79, 3, true, INK, 3.2f);
    } else {
        c.RoundRect(-6, -82, 8, 5, 2, glow);
        c.RoundRect(6, -82, 8, 5, 2, glow);
    }
}

// Floats like Bat and Ghost, adding twice Bob to the lift from DrawFrame, and drops 22 units on
// death. Flap moves only the tail tip.
void PetSpirit(Canvas& c, const Pose& p) {
    Color fur = Hex(0xFFC93C);
    float cy = -40 - p.Bob * 2 + 22 * p.Death;
    c.Polygon({{-18, cy + 4}, {-40, cy - 10 + 6 * p.Flap}, {-30, cy + 12}}, Hex(0xFF8A2A));
    c.Polygon({{-6, cy - 18}, {-2, cy - 38}, {8, cy - 20}}, Darken(fur, 0.1f));
    c.Polygon({{10, cy - 20}, {20, cy - 36}, {22, cy - 14}}, Darken(fur, 0.1f));
    c.Circle(4, cy, 22, Shade(0, cy - 8, 24, fur));
    c.Ellipse(10, cy + 8, 12, 8, Hex(0xFFF1C2));
    Eyes(c, 4, cy - 4, 4.5f, p.Death > 0.3f, Hex(0x3A2412), 2.6f);
    if (p.Strike > 0.5f) {
        c.Ellipse(14, cy + 8, 5, 4, Hex(0x6A2A10));
    } else {
        c.Arc(12, cy + 5, 3, 0.3f, PI - 0.3f, 1.5f, INK);
    }
    c.Circle(-6, cy + 6, 3, Hex(0xFF9AA0, 0.8f));
}

using DrawFn = std::function<void(Canvas&, const Pose&)>;

// Names must match those in MonsterKinds. One that is not tested here, which includes
// "pet_spirit", falls through to PetSpirit without any error.
DrawFn DrawerFor(const std::string& name) {
    if (name == "slime") return Slime;
    if (name == "bat") return Bat;
    if (name == "skeleton") return Skeleton;
    if (name == "spider") return Spider;
    if (name == "mushroom") return Mushroom;
    if (name == "ghost") return Ghost;
    if (name == "boss_ogre") return Ogre;
    if (name == "boss_demon") return Demon;
    if (name == "golem") return Golem;
    return PetSpirit;
}

Canvas DrawFrame(const MonsterKind& kind, const DrawFn& draw, const Pose& pose) {
    float s = static_cast<float>(kind.CellSize);
    Canvas canvas(kind.CellSize, kind.CellSize);
    // Creatures are drawn in a square of `box` units with the feet at (0, 0), facing +x.
    float box = kind.Name.rfind("boss_", 0) == 0 ? 168.0f
                : kind.Name == "golem"           ? 136.0f
                : kind.Name == "pet_spirit"      ? 104.0f
                                                 : 132.0f;
    // Pixels per creature unit. An 80-pixel cell with a box of 132 gives about 0.61, a boss 128 /
    // 168, about 0.76. A larger box leaves more room around the creature but draws it smaller.
    float unit = s / box;
    // Standing creatures topple over backwards; blobs and fliers melt or drop in their own drawing.
    bool topples = kind.Name == "skeleton" || kind.Name == "mushroom" || kind.Name == "golem" ||
                   kind.Name.rfind("boss_", 0) == 0;
    float fall = topples ? pose.Death : 0.0f;
    // The feet rest at 94% of the cell height, 75.2 pixels down in an 80-pixel cell, leaving a
    // margin for outline and feet. A falling creature also slides 22 units forward, which offsets
    // its backward topple and keeps it nearer the middle.
    canvas.Translate(s * 0.5f + pose.Lunge * unit + fall * 22 * unit, s * 0.94f - pose.Bob * unit);
    // At full death this turns 1.4 radians, about 80 degrees, around the feet. The scale comes
    // after it, so squash acts along the creature's own axes even when it lies down.
    canvas.Rotate(-fall * 1.4f);
    // Topplers shrink evenly to 0.88; the others spread to 1.15 of their width and sink to 0.65 of
    // their height.
    float sinkX = topples ? 1 - 0.12f * pose.Death : 1 + 0.15f * pose.Death;
    float sinkY = topples ? 1 - 0.12f * pose.Death : 1 - 0.35f * pose.Death;
    canvas.Scale(unit * pose.SquashX * sinkX, unit * pose.SquashY * sinkY);
    draw(canvas, pose);
    // The outline is drawn once the whole creature is there, so it follows the finished
    // silhouette. Its width grows with the cell, 1.67 pixels at 80, and is held to at least 1.2.
    canvas.Outline(INK, std::max(1.2f, s / 48.0f));
    // Fading comes last so that the outline fades along with the body, down to 0.55 in the final
    // frame.
    if (pose.Death > 0) canvas.Fade(1 - 0.45f * pose.Death);
    return canvas;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Entries give only name and cell size and take the default frame counts, 18 frames in
// all.
const std::vector<MonsterKind>& MonsterKinds() {
    static const std::vector<MonsterKind> kinds = {
        {"slime", 80}, {"bat", 80},        {"skeleton", 80},    {"spider", 80}, {"mushroom", 80},
        {"ghost", 80}, {"boss_ogre", 128}, {"boss_demon", 128}, {"golem", 96},  {"pet_spirit", 64},
    };
    return kinds;
}

Atlas BuildMonsterAtlas(const MonsterKind& kind) {
    AtlasBuilder builder("monsters_" + kind.Name, kind.CellSize * 6 + 16);
    DrawFn draw = DrawerFor(kind.Name);
    // The first pair names std::string because the cell name is built with action + "_", which
    // would not compile for two string literals held as pointers.
    for (auto [action, count] : {std::pair<std::string, int>{"idle", kind.Idle},
                                 {"walk", kind.Walk},
                                 {"attack", kind.Attack},
                                 {"dead", kind.Dead}}) {
        for (int i = 0; i < count; ++i) {
            builder.Add(action + "_" + std::to_string(i), DrawFrame(kind, draw, MakePose(action, i, count)));
        }
    }
    return builder.Build();
}

}  // namespace Tools::Art
