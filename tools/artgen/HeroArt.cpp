/*
 * Paints the hero as separate layers, one cell per layer, variant and direction, and packs them
 * into one atlas. BuildHeroAtlas walks HeroLayers and HeroDirections, turns the direction into a
 * Facing and lets DrawLayer pick the painter by layer name. The painters use fixed coordinates in
 * a cell of one size: Body sets the pose, and the clothes, shield and weapon repeat its numbers.
 * Cells of different layers therefore line up when laid over one another, and moving a limb in
 * Body means moving the pieces on it too.
 */
#include "tools/artgen/HeroArt.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/AtlasBuilder.h"
#include "tools/artgen/Canvas.h"

namespace Tools::Art {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
const Color INK = Hex(0x1B1420);

enum class Facing { Down, Up, Side };  // Side is drawn facing left; right is its mirror

// Colours of one equipment look.
struct Material {
    Color Base, Dark, Trim;
};

// Variants past the listed ones take the last look, so a further variant needs its own case to
// look different. The same holds for ClothLook and Skin.
Material MetalLook(int variant) {
    switch (variant) {
        case 0:
            return {Hex(0x9A6434), Hex(0x5E3B1C), Hex(0xD4A66A)};  // leather
        case 1:
            return {Hex(0xA7B0BC), Hex(0x5F6873), Hex(0xE4E9EF)};  // iron
        default:
            return {Hex(0xE5B83B), Hex(0x9C7818), Hex(0xFFF1A8)};  // gold
    }
}

Material ClothLook(int variant) {
    switch (variant) {
        case 0:
            return {Hex(0xC2403A), Hex(0x7E2420), Hex(0xF2C14E)};  // red
        case 1:
            return {Hex(0x3F6FD1), Hex(0x23438A), Hex(0xE8E8F0)};  // blue
        default:
            return {Hex(0x3E9E5A), Hex(0x22643A), Hex(0xF2E6B0)};  // green
    }
}

Color Skin(int variant) {
    switch (variant) {
        case 0:
            return Hex(0xF6CFA8);
        case 1:
            return Hex(0xD79B6B);
        default:
            return Hex(0x8E5A3A);
    }
}

// Positions of the figure per facing.
struct Figure {
    float HandBackX, HandFrontX,
        HandY;  // Down/Up: left and right hands on screen; Side: the one visible hand
};

// The torso is painted over the legs, so their tops at y = 88 vanish under a shirt that reaches
// 90. The arms come last and lie in front. In profile the far leg goes first and darker, so the
// near one overlaps it.
void Body(Canvas& c, Facing f, int variant) {
    Color skin = Skin(variant);
    Color pants = Hex(0x3D4A66);
    Color shirt = Hex(0xE9E4D8);
    Color shoes = Hex(0x4A3424);
    if (f == Facing::Side) {
        c.Line(52, 88, 53, 116, 5, Darken(pants, 0.25f));
        c.Ellipse(50, 119, 7, 4, Darken(shoes, 0.2f));
        c.Line(44, 88, 43, 116, 5, pants);
        c.Ellipse(41, 119, 7, 4, shoes);
        c.RoundRect(38, 55, 20, 35, 8, Shade(44, 62, 24, shirt, 0.2f));
        c.Line(48, 60, 46, 83, 4.5f, Darken(skin, 0.05f));
        c.Circle(46, 86, 4.5f, skin);
        return;
    }
    for (float x : {42.0f, 54.0f}) {
        c.Line(x, 88, x, 116, 5, pants);
        c.Ellipse(x, 119, 6, 4, shoes);
    }
    c.RoundRect(35, 55, 26, 35, 8, Shade(44, 62, 26, shirt, 0.2f));
    c.Line(35, 60, 29, 83, 4.5f, skin);
    c.Line(61, 60, 67, 83, 4.5f, skin);
    c.Circle(29, 86, 4.5f, skin);
    c.Circle(67, 86, 4.5f, skin);
}

// Seen from the front or back, neck and ears come before the head circle, which hides their inner
// parts: the ears sit at x = 29 and 67, exactly on the edge of a circle of radius 19 around 48.
// The back view stops there, without a face.
void Head(Canvas& c, Facing f, int variant) {
    Color skin = Skin(variant);
    Color eye = Hex(0x2A1E1A);
    if (f == Facing::Side) {
        c.Rect(44, 50, 8, 8, Darken(skin, 0.1f));
        c.Circle(47, 37, 19, Shade(43, 31, 20, skin, 0.25f));
        c.Circle(29, 41, 3, skin);
        c.Circle(53, 39, 4.5f, Darken(skin, 0.1f));
        c.Ellipse(36, 39, 2.2f, 3.2f, eye);
        c.Circle(38, 47, 2.8f, Hex(0xF08A80, 0.6f));
        c.Line(32, 49, 36, 49, 1.2f, Darken(skin, 0.45f));
        return;
    }
    c.Rect(44, 50, 8, 8, Darken(skin, 0.1f));
    c.Circle(29, 39, 4, Darken(skin, 0.05f));
    c.Circle(67, 39, 4, Darken(skin, 0.05f));
    c.Circle(48, 37, 19, Shade(44, 31, 20, skin, 0.25f));
    if (f == Facing::Down) {
        c.Ellipse(41, 40, 2.4f, 3.4f, eye);
        c.Ellipse(55, 40, 2.4f, 3.4f, eye);
        c.Circle(41.6f, 38.8f, 0.9f, Hex(0xFFFFFF));
        c.Circle(55.6f, 38.8f, 0.9f, Hex(0xFFFFFF));
        c.Circle(37, 46, 3, Hex(0xF08A80, 0.55f));
        c.Circle(59, 46, 3, Hex(0xF08A80, 0.55f));
        // With y pointing down, angles between 0 and PI lie below the centre, so this arc is a
        // smile.
        c.Arc(48, 45, 3.5f, 0.4f, PI - 0.4f, 1.6f, Darken(skin, 0.5f));
    }
}

// The variant selects both colour and cut: 0 is plain, 1 long, 2 spiky, 3 tied into a tail. The
// pieces share one gradient placed in cell coordinates, so overlapping shapes join without a step
// in shading.
void Hair(Canvas& c, Facing f, int variant) {
    static const Color colours[] = {Hex(0x6B3F1F), Hex(0xE8C15A), Hex(0x2A2430), Hex(0xC4482A)};
    // The modulo keeps a non-negative variant inside the four colours, but the cut is chosen by
    // the raw number: 5 would get colour 1 with the plain cut.
    Color hair = colours[variant % 4];
    Paint shade = Shade(42, 24, 26, hair, 0.35f);
    if (f == Facing::Up) {
        c.Circle(48, 36, 20.5f, shade);
        if (variant == 1) c.RoundRect(32, 36, 32, 28, 10, shade);  // long
        if (variant == 3) c.Ellipse(48, 58, 7, 9, shade);          // ponytail
    } else if (f == Facing::Down) {
        c.Ellipse(48, 27, 21, 13, shade);
        c.Polygon({{28, 30}, {36, 34}, {44, 29}, {50, 34}, {58, 29}, {68, 33}, {66, 22}, {30, 22}}, shade);
        if (variant == 1) {
            c.RoundRect(26, 28, 8, 30, 4, shade);
            c.RoundRect(62, 28, 8, 30, 4, shade);
        }
        if (variant == 3) c.Ellipse(68, 26, 6, 7, shade);
    } else {
        c.Ellipse(50, 25, 19, 12, shade);
        c.Circle(58, 36, 11, shade);
        c.Polygon({{30, 29}, {37, 31}, {43, 26}, {52, 22}, {40, 18}}, shade);
        if (variant == 1) c.RoundRect(52, 34, 14, 26, 6, shade);
        if (variant == 3) c.Ellipse(68, 40, 6, 9, shade);
    }
    if (variant == 2) {
        // Spikes over the crown.
        for (int i = 0; i < 5; ++i) {
            // Five spikes at x = 32, 40, 48, 56 and 64, their tips alternating between y = 10 and
            // 13.
            float x = 32 + i * 8.0f;
            c.Polygon({{x - 4, 24}, {x + 1, 10 + (i % 2) * 3.0f}, {x + 5, 24}}, shade);
        }
    }
    Color shine = WithAlpha(Lighten(hair, 0.5f), 0.5f);
    if (f != Facing::Up) c.Arc(44, 28, 10, PI * 1.15f, PI * 1.55f, 2.5f, shine);
}

// Seen from the front or back, the plate is 2 wider than the torso on both sides, x = 33 to 63
// against 35 to 61, so no shirt shows beside it. Front decoration adds up with the variant: 1
// gains a cross seam, 2 a gem as well.
void Armor(Canvas& c, Facing f, int v) {
    Material m = MetalLook(v);
    if (f == Facing::Side) {
        c.RoundRect(37, 55, 22, 31, 8, Shade(44, 62, 24, m.Base));
        c.Circle(48, 60, 6.5f, m.Base);
        c.Line(39, 74, 57, 74, 1.3f, m.Dark);
        return;
    }
    c.RoundRect(33, 55, 30, 31, 9, Shade(44, 62, 28, m.Base));
    c.Circle(34, 60, 6.5f, m.Base);
    c.Circle(62, 60, 6.5f, m.Base);
    if (f == Facing::Down) {
        c.Polygon({{42, 55}, {48, 62}, {54, 55}}, Darken(m.Base, 0.3f));
        c.Line(48, 63, 48, 84, 1.3f, m.Dark);
        if (v > 0) c.Line(36, 70, 60, 70, 1.3f, m.Dark);
        if (v == 2) c.Circle(48, 68, 3.5f, Hex(0xD83A4A));
    } else {
        c.Line(48, 58, 48, 84, 1.1f, m.Dark);
    }
}

void Helmet(Canvas& c, Facing f, int v) {
    Material m = MetalLook(v);
    float cx = f == Facing::Side ? 48 : 48;
    std::vector<Point> dome;
    // From behind, the dome reaches down to 44 to cover the back of the head. In the other views
    // it stops at 34 and its band at 37, which leaves the face open.
    float bottom = f == Facing::Up ? 44.0f : 34.0f;
    // Half an ellipse from angle PI to 2 PI, which with y down runs from the left (26.5, 36) over
    // the top (48, 14) to the right (69.5, 36). The right lower corner is then added before the
    // left, so the outline goes round in one direction.
    for (int i = 0; i <= 20; ++i) {
        float a = PI + PI * i / 20.0f;
        dome.push_back({cx + std::cos(a) * 21.5f, 36 + std::sin(a) * 22});
    }
    dome.push_back({cx + 21.5f, bottom});
    dome.push_back({cx - 21.5f, bottom});
    c.Polygon(dome, Shade(cx - 5, 22, 24, m.Base));
    c.RoundRect(cx - 23, bottom - 4, 46, 7, 3, m.Dark);
    if (v == 1 && f == Facing::Down) c.Line(48, bottom, 48, bottom + 10, 2.2f, m.Dark);
    if (v == 1 && f == Facing::Side) c.Line(30, bottom, 30, bottom + 9, 2.2f, m.Dark);
    if (v == 0) c.Circle(cx, 14, 3.5f, m.Trim);
    if (v == 2) {
        // A plume along the crest.
        if (f == Facing::Side) {
            c.Polygon({{40, 16}, {50, 6}, {66, 10}, {70, 22}, {56, 14}}, Hex(0xD83A4A));
        } else {
            c.Polygon({{44, 16}, {48, 2}, {52, 16}}, Hex(0xD83A4A));
        }
        c.Circle(f == Facing::Side ? 31.0f : 48.0f, bottom - 1, 2.5f, Hex(0x3AB0E8));
    }
}

void Pauldrons(Canvas& c, Facing f, int v) {
    Material m = MetalLook(v);
    auto pad = [&](float x) {
        c.Ellipse(x, 58, 9, 6.5f, Shade(x - 2, 54, 10, m.Base));
        c.Arc(x, 58, 6, PI * 0.1f, PI * 0.9f, 1.4f, m.Dark);
        if (v == 2) c.Polygon({{x - 3, 53}, {x, 45}, {x + 3, 53}}, m.Trim);
    };
    if (f == Facing::Side) {
        pad(48);
    } else {
        pad(33);
        pad(63);
    }
}

void Bracers(Canvas& c, Facing f, int v) {
    Material m = MetalLook(v);
    // The band sits on the forearm: Body's left arm runs from (35, 60) to (29, 83), so at y = 75.5
    // it is at about x = 31, and the right one at 65. Changed arms need new centres here.
    auto band = [&](float x) {
        c.RoundRect(x - 5, 71, 10, 9, 2.5f, Shade(x - 2, 72, 8, m.Base));
        c.Line(x - 4, 75.5f, x + 4, 75.5f, 0.9f, m.Trim);
    };
    if (f == Facing::Side) {
        band(46.5f);
    } else {
        band(31);
        band(65);
    }
}

void Gloves(Canvas& c, Facing f, int v) {
    Material m = MetalLook(v);
    // Centred on Body's hand with radius 5.5 over 4.5, so the skin is covered all round. The cuff
    // starts at y = 79, while a bracer ends at 80, so the two overlap without a gap.
    auto glove = [&](float x) {
        c.Circle(x, 86, 5.5f, Shade(x - 2, 84, 6, m.Base));
        c.Rect(x - 5, 79, 10, 4, m.Dark);
    };
    if (f == Facing::Side) {
        glove(46);
    } else {
        glove(29);
        glove(67);
    }
}

// Narrower than the armor and longer, ending at y = 94 or 96 against 86, so a vest laid over the
// plate leaves its sides visible.
void Vest(Canvas& c, Facing f, int v) {
    Material m = ClothLook(v);
    if (f == Facing::Side) {
        c.Polygon({{40, 57}, {56, 57}, {57, 94}, {39, 94}}, Shade(44, 66, 26, m.Base, 0.25f));
        return;
    }
    c.Polygon({{38, 56}, {58, 56}, {59, 96}, {37, 96}}, Shade(44, 66, 28, m.Base, 0.25f));
    c.Line(37, 95, 59, 95, 1.4f, m.Trim);
    if (f == Facing::Down) {
        // The crest on the chest.
        c.Polygon({{44, 64}, {52, 64}, {52, 71}, {48, 75}, {44, 71}}, m.Trim);
        c.Circle(48, 69, 1.8f, m.Dark);
    }
}

// The buckle marks the front: centred on x = 48 when facing down, at the left edge in profile
// because Side looks left, and absent from behind.
void Belt(Canvas& c, Facing f, int v) {
    Material m = MetalLook(v);
    Color strap = v == 2 ? Hex(0x5A2D1A) : Hex(0x3A2418);
    if (f == Facing::Side) {
        c.RoundRect(37, 81, 22, 6, 2, strap);
        c.RoundRect(37, 80, 6, 8, 1.5f, m.Base);
        return;
    }
    c.RoundRect(34, 81, 28, 6, 2, strap);
    if (f == Facing::Down) {
        c.RoundRect(44.5f, 79.5f, 7, 9, 1.5f, Shade(46, 81, 6, m.Base));
        c.Rect(47, 82, 2, 3, strap);
    }
}

void Leggings(Canvas& c, Facing f, int v) {
    // Variant 0 ends up with the brown set below, 1 with iron, and 2 with the red of ClothLook(0).
    Material m = v == 1 ? MetalLook(1) : ClothLook(v == 0 ? 1 : 0);
    if (v == 0) m = {Hex(0x6E5A44), Hex(0x453627), Hex(0x9A8468)};
    if (f == Facing::Side) {
        c.Line(52, 88, 53, 112, 5.6f, Darken(m.Base, 0.25f));
        c.Line(44, 88, 43, 112, 5.6f, m.Base);
        c.Circle(43.5f, 101, 2.4f, m.Trim);
        return;
    }
    c.RoundRect(36, 84, 24, 9, 3, m.Base);
    // Slightly thicker than Body's legs, 5.6 against 5, to cover them. They end at y = 112, where
    // the boots, which start at 105, take over.
    for (float x : {42.0f, 54.0f}) {
        c.Line(x, 88, x, 112, 5.6f, Shade(x - 2, 96, 12, m.Base, 0.25f));
        if (v > 0) c.Circle(x, 101, 2.4f, m.Trim);
    }
}

void Boots(Canvas& c, Facing f, int v) {
    Material m = MetalLook(v);
    if (v == 0) m.Base = Hex(0x7A4A26);
    if (f == Facing::Side) {
        c.RoundRect(47, 106, 9, 12, 3, Darken(m.Base, 0.25f));
        c.Ellipse(49, 119, 8, 4, Darken(m.Dark, 0.2f));
        c.RoundRect(38, 106, 9, 12, 3, Shade(40, 108, 8, m.Base));
        c.Ellipse(39, 119, 8, 4, m.Dark);
        c.Line(38, 108, 47, 108, 1.1f, m.Trim);
        return;
    }
    for (float x : {42.0f, 54.0f}) {
        c.RoundRect(x - 5.5f, 105, 11, 14, 3, Shade(x - 2, 108, 8, m.Base));
        c.Ellipse(x, 119.5f, 7, 3.5f, m.Dark);
        c.Line(x - 5, 108, x + 5, 108, 1.1f, m.Trim);
    }
}

// The front view shows just the straps and the top edge over the shoulders, the back view the
// whole pack, and the profile a narrow part on the right, behind a figure that looks left.
void Backpack(Canvas& c, Facing f, int v) {
    Material m = v == 1 ? Material{Hex(0x5A7A4A), Hex(0x3A5230), Hex(0xC9B27A)}
                        : (v == 0 ? Material{Hex(0x9A6434), Hex(0x5E3B1C), Hex(0xD4A66A)} : ClothLook(1));
    if (f == Facing::Down) {
        c.Line(39, 56, 39, 82, 2.2f, m.Dark);
        c.Line(57, 56, 57, 82, 2.2f, m.Dark);
        c.RoundRect(34, 46, 28, 10, 4, m.Base);  // the top of the pack over the shoulders
    } else if (f == Facing::Up) {
        c.RoundRect(33, 55, 30, 33, 8, Shade(40, 60, 30, m.Base));
        c.RoundRect(35, 55, 26, 13, 5, Darken(m.Base, 0.15f));
        c.RoundRect(45, 64, 6, 6, 1.5f, m.Trim);
        c.RoundRect(37, 74, 22, 10, 3, Darken(m.Base, 0.1f));
    } else {
        c.RoundRect(54, 55, 14, 32, 5, Shade(58, 60, 16, m.Base));
        c.Line(52, 58, 52, 82, 1.8f, m.Dark);
        c.RoundRect(58, 62, 6, 6, 1.5f, m.Trim);
    }
}

// (x, y) is the centre. From behind, a round board with a grip bar stands in for the three front
// designs whatever their shape; the variant still tints it.
void ShieldFace(Canvas& c, float x, float y, int v, bool back) {
    Material m = MetalLook(v == 0 ? 0 : v);
    if (back) {
        c.Circle(x, y, 12, Shade(x - 3, y - 4, 13, Darken(m.Base, 0.35f)));
        c.Line(x - 6, y, x + 6, y, 1.8f, Hex(0x3A2418));
        return;
    }
    if (v == 0) {
        c.Circle(x, y, 13, Shade(x - 3, y - 4, 14, Hex(0xA0703A)));
        for (float dx : {-5.0f, 0.0f, 5.0f}) c.Line(x + dx, y - 11, x + dx, y + 11, 0.7f, Hex(0x6A4420));
        c.Ring(x, y, 12.5f, 2.2f, Hex(0x8E969F));
        c.Circle(x, y, 3.5f, Hex(0xC8CDD3));
    } else if (v == 1) {
        c.Polygon({{x - 12, y - 14}, {x + 12, y - 14}, {x + 11, y + 2}, {x, y + 16}, {x - 11, y + 2}},
                  Shade(x - 3, y - 6, 16, m.Base));
        c.Line(x, y - 12, x, y + 12, 1.6f, Hex(0x3F6FD1));
        c.Line(x - 9, y - 4, x + 9, y - 4, 1.6f, Hex(0x3F6FD1));
    } else {
        c.Circle(x, y, 14, Shade(x - 3, y - 4, 15, m.Base));
        c.Ring(x, y, 10, 1.5f, m.Dark);
        c.Polygon({{x, y - 6}, {x + 5, y}, {x, y + 6}, {x - 5, y}}, Hex(0xD83A4A));
    }
}

// The shield stays on the same arm: seen from the front that hand is on the right of the screen,
// from behind on the left. Weapon uses the opposite hands, at x = 29 and 67, so the two functions
// must be changed together.
void Shield(Canvas& c, Facing f, int v) {
    if (f == Facing::Down) ShieldFace(c, 68, 82, v, false);
    if (f == Facing::Up) ShieldFace(c, 28, 82, v, true);
    if (f == Facing::Side) ShieldFace(c, 41, 74, v, false);
}

// A weapon held at (x, y), its head toward `angle` (radians; -pi/2 is straight up).
void WeaponAt(Canvas& c, float x, float y, float angle, int v) {
    // (dx, dy) runs along the weapon and (nx, ny) across it, so at() places points in the weapon's
    // own frame. Straight up gives (0, -1) and (1, 0), and at(34, 3) is then 34 above and 3 to the
    // right of the hand.
    float dx = std::cos(angle), dy = std::sin(angle);
    float nx = -dy, ny = dx;
    auto at = [&](float along, float across) {
        return Point{x + dx * along + nx * across, y + dy * along + ny * across};
    };
    Color wood = Hex(0x8B5A2B);
    Color steel = Hex(0xD6DCE3);
    if (v == 0) {  // bow: a curved limb through the hand with its string
        std::vector<Point> limb;
        for (int i = 0; i <= 12; ++i) {
            // t goes from -1 to 1 in 13 points. The parabola puts the middle 6 ahead of the hand
            // and both ends level with it, 24 to either side, where the string is tied.
            float t = -1 + i / 6.0f;
            limb.push_back(at(6 - 6 * t * t, t * 24));
        }
        c.Polyline(limb, 2.2f, Shade(x, y, 24, wood, 0.3f));
        Point a = at(0, -24), b = at(0, 24);
        c.Line(a.X, a.Y, b.X, b.Y, 0.7f, Hex(0xF2EEE4));
        Point g0 = at(6, -3), g1 = at(6, 3);
        c.Line(g0.X, g0.Y, g1.X, g1.Y, 2.6f, Hex(0x5E3B1C));
    } else if (v == 1) {  // sword
        // The grip runs from 6 behind the hand to 4 ahead, so the fist closes around it. The guard
        // is painted last and covers the joint of grip and blade.
        Point p0 = at(-6, 0), p1 = at(4, 0), p2 = at(34, 0), tip = at(40, 0);
        c.Line(p0.X, p0.Y, p1.X, p1.Y, 2, Hex(0x5E3B1C));
        c.Polygon({at(4, -3.5f), p2, tip, at(34, 3.5f), at(4, 3.5f)},
                  Linear(x, y, steel, tip.X, tip.Y, Hex(0x9AA3AE)));
        Point g0 = at(4, -8), g1 = at(4, 8);
        c.Line(g0.X, g0.Y, g1.X, g1.Y, 2.2f, Hex(0xE5B83B));
        (void)p2;
    } else if (v == 2) {  // axe
        Point p0 = at(-6, 0), p1 = at(32, 0);
        c.Line(p0.X, p0.Y, p1.X, p1.Y, 2.4f, wood);
        c.Polygon({at(22, 0), at(18, 12), at(26, 15), at(34, 12), at(30, 0)}, Shade(x, y, 30, steel, 0.3f));
    } else {  // staff with a glowing stone
        Point p0 = at(-8, 0), p1 = at(34, 0), top = at(38, 0);
        c.Line(p0.X, p0.Y, p1.X, p1.Y, 2.2f, Hex(0x6A4A8A));
        c.Circle(top.X, top.Y, 9, WithAlpha(Hex(0x7FE3FF), 0.35f));
        c.Circle(top.X, top.Y, 5.5f, Radial(top.X - 1.5f, top.Y - 1.5f, 6, Hex(0xFFFFFF), Hex(0x2FB8F0)));
    }
}

// A bow's limb lies across its angle, so PI or 0 bends it sideways, away from the body, with the
// string upright. Other weapons point up and lean outward by 0.25 radians, about 14 degrees, or in
// profile forward by 0.7, about 40 degrees.
void Weapon(Canvas& c, Facing f, int v) {
    float up = v == 0 ? 0.0f : -PI / 2 - 0.25f;
    if (f == Facing::Down) WeaponAt(c, 29, 86, v == 0 ? PI : up, v);
    if (f == Facing::Up) WeaponAt(c, 67, 86, v == 0 ? 0.0f : -PI / 2 + 0.25f, v);
    if (f == Facing::Side) WeaponAt(c, 44, 86, v == 0 ? PI : -PI / 2 - 0.7f, v);
}

// An unknown name draws nothing and raises no error, so its cell would stay blank; a name added to
// HeroLayers needs a branch here.
void DrawLayer(Canvas& c, const std::string& layer, Facing f, int v) {
    if (layer == "body")
        Body(c, f, v);
    else if (layer == "head")
        Head(c, f, v);
    else if (layer == "hair")
        Hair(c, f, v);
    else if (layer == "armor")
        Armor(c, f, v);
    else if (layer == "helmet")
        Helmet(c, f, v);
    else if (layer == "pauldrons")
        Pauldrons(c, f, v);
    else if (layer == "bracers")
        Bracers(c, f, v);
    else if (layer == "gloves")
        Gloves(c, f, v);
    else if (layer == "vest")
        Vest(c, f, v);
    else if (layer == "belt")
        Belt(c, f, v);
    else if (layer == "leggings")
        Leggings(c, f, v);
    else if (layer == "boots")
        Boots(c, f, v);
    else if (layer == "backpack")
        Backpack(c, f, v);
    else if (layer == "shield")
        Shield(c, f, v);
    else if (layer == "weapon")
        Weapon(c, f, v);
}

}  // namespace

// Thirteen layers with 3 variants and two with 4 make 47 looks, or 188 cells in four directions.
// The names select the painter in DrawLayer and begin the cell names. The list is built on the
// first call and lives until the program ends, so the reference stays valid.
const std::vector<HeroLayer>& HeroLayers() {
    static const std::vector<HeroLayer> layers = {
        {"body", 3}, {"leggings", 3}, {"boots", 3},  {"armor", 3},     {"vest", 3},
        {"belt", 3}, {"bracers", 3},  {"gloves", 3}, {"pauldrons", 3}, {"backpack", 3},
        {"head", 3}, {"hair", 4},     {"helmet", 3}, {"shield", 3},    {"weapon", 4},
    };
    return layers;
}

const std::vector<std::string>& HeroDirections() {
    static const std::vector<std::string> directions = {"down", "up", "left", "right"};
    return directions;
}

Atlas BuildHeroAtlas() {
    // Width for twelve cells with 2 spare pixels each: four directions of three variants.
    AtlasBuilder builder("hero", (HERO_CELL_W + 2) * 12 + 2);
    for (const HeroLayer& layer : HeroLayers()) {
        for (int v = 0; v < layer.Variants; ++v) {
            for (const std::string& dir : HeroDirections()) {
                Canvas canvas(HERO_CELL_W, HERO_CELL_H);
                Facing f = dir == "down" ? Facing::Down : (dir == "up" ? Facing::Up : Facing::Side);
                DrawLayer(canvas, layer.Name, f, v);
                canvas.Outline(INK, 1.4f);
                // Both side directions are painted facing left. Mirroring the finished cell turns
                // it right, and moves the light of its gradients to the other side as well.
                if (dir == "right") canvas.FlipHorizontal();
                builder.Add(layer.Name + "_" + std::to_string(v) + "_" + dir, std::move(canvas));
            }
        }
    }
    return builder.Build();
}

}  // namespace Tools::Art
