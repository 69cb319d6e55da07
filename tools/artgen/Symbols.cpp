/*
 * Draws reusable emblems such as weapons, coins, flames and runes onto a canvas the caller
 * supplies. Each drawing function takes an anchor point and a size and derives nearly all its
 * measures as fractions of that size, so one shape serves at many scales. Star and EllipseArc only
 * return point lists, which the drawing functions pass on as polygons and polylines. Shapes are
 * painted back to front with y growing downward, and the transform changes in Flame and Blade are
 * undone before they return.
 */
#include "tools/artgen/Symbols.h"

#include <cmath>
#include <numbers>

namespace Tools::Art::Symbols {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

const Color INK = Hex(0x1B1420);

// Outer and inner corners alternate, and -PI / 2 puts the first outer corner at the top. Five
// points give ten corners 36 degrees apart; rotation is in radians.
std::vector<Point> Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Point> star;
    for (int i = 0; i < points * 2; ++i) {
        float a = rotation - PI / 2 + PI * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return star;
}

// Both ends are included, so steps segments give steps + 1 points, and a full turn repeats its
// first point at the end. Angles from PI to 2 PI run over the top half from left to right. steps
// must be at least 1, as 0 would divide zero by zero.
std::vector<Point> EllipseArc(float cx, float cy, float rx, float ry, float a0, float a1, int steps) {
    std::vector<Point> arc;
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        arc.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    return arc;
}

// The anchor (x, y) is the middle of the grip, not of the whole sword. For length 100 the grip
// runs from -12 to 12, the blade from 14 to 100, and its edges start to taper at 86.
void Sword(Canvas& c, float x, float y, float angle, float length, Color blade) {
    float dx = std::cos(angle), dy = std::sin(angle), nx = -dy, ny = dx;
    // Maps sword coordinates to the canvas: a runs along the blade, b across it. Everything below
    // is laid out in these, so the angle is handled only here.
    auto at = [&](float a, float b) { return Point{x + dx * a + nx * b, y + dy * a + ny * b}; };
    float w = length * 0.09f;
    Point hilt0 = at(-length * 0.12f, 0), hilt1 = at(length * 0.12f, 0);
    c.Line(hilt0.X, hilt0.Y, hilt1.X, hilt1.Y, w * 0.8f, Hex(0x6B4424));
    c.Circle(hilt0.X, hilt0.Y, w * 1.1f, Hex(0xE5B83B));
    Point tip = at(length, 0);
    c.Polygon(
        {at(length * 0.14f, -w), at(length * 0.86f, -w), tip, at(length * 0.86f, w), at(length * 0.14f, w)},
        Linear(x, y, Lighten(blade, 0.3f), tip.X, tip.Y, Darken(blade, 0.15f)));
    Point edge0 = at(length * 0.16f, 0), edge1 = at(length * 0.84f, 0);
    c.Line(edge0.X, edge0.Y, edge1.X, edge1.Y, w * 0.22f, Darken(blade, 0.25f));
    // The guard is painted last so that it covers the joint between grip and blade.
    Point g0 = at(length * 0.13f, -w * 2.6f), g1 = at(length * 0.13f, w * 2.6f);
    c.Line(g0.X, g0.Y, g1.X, g1.Y, w * 0.75f, Hex(0xE5B83B));
}

// The anchor is the butt of the handle, and the head sits on the positive b side only, which is
// below the handle at angle 0. For length 100 the head joins the handle between 62 and 90 and
// flares to 42 units out.
void Axe(Canvas& c, float x, float y, float angle, float length) {
    float dx = std::cos(angle), dy = std::sin(angle), nx = -dy, ny = dx;
    auto at = [&](float a, float b) { return Point{x + dx * a + nx * b, y + dy * a + ny * b}; };
    Point end = at(length, 0);
    c.Line(x, y, end.X, end.Y, length * 0.06f, Hex(0x8B5A2B));
    c.Polygon({at(length * 0.62f, 0), at(length * 0.52f, length * 0.36f), at(length * 0.78f, length * 0.42f),
               at(length * 1.0f, length * 0.34f), at(length * 0.9f, 0)},
              Shade(end.X, end.Y, length * 0.4f, Hex(0xC9D0D8)));
}

void Bow(Canvas& c, float cx, float cy, float size) {
    // Angles from -PI / 2 to PI / 2 trace the right half of the ellipse, so front() is the upper
    // tip and back() the lower one. For size 100 the string stands 10 units left of cx and the
    // wood bulges to 22 right of it.
    auto limb = EllipseArc(cx - size * 0.1f, cy, size * 0.32f, size * 0.5f, -PI / 2, PI / 2);
    // The string goes first so that the wood covers its ends.
    c.Line(limb.front().X, limb.front().Y, limb.back().X, limb.back().Y, size * 0.015f + 0.6f, Hex(0xF2EEE4));
    c.Polyline(limb, size * 0.05f, Hex(0x9A6434));
    c.Circle(limb[limb.size() / 2].X, cy, size * 0.06f, Hex(0x5E3B1C));
}

// Runs from the tail (x0, y0) to the point (x1, y1). The two must differ, since the direction is
// divided by their distance.
void ArrowShape(Canvas& c, float x0, float y0, float x1, float y1, float width, Color shaft, Color head) {
    float len = std::hypot(x1 - x0, y1 - y0);
    float dx = (x1 - x0) / len, dy = (y1 - y0) / len, nx = -dy, ny = dx;
    // For width 10 the head is 32 long and 30 across. The shaft starts 10 in from the tail and
    // ends at the head's base, so the arrow must be longer than 4.2 widths for the shaft to run
    // forwards.
    float headLen = width * 3.2f;
    float bx = x1 - dx * headLen, by = y1 - dy * headLen;
    c.Line(x0 + dx * width, y0 + dy * width, bx, by, width * 0.45f, shaft);
    // The third point lies 0.6 widths ahead of the base line and cuts the notch between the barbs.
    c.Polygon({{x1, y1},
               {bx + nx * width * 1.5f, by + ny * width * 1.5f},
               {bx + dx * width * 0.6f, by + dy * width * 0.6f},
               {bx - nx * width * 1.5f, by - ny * width * 1.5f}},
              head);
    // Fletching.
    for (float side : {-1.0f, 1.0f}) {
        // One vane on each side of the shaft, mirrored by side; the outer edge trails 0.4 widths
        // behind the tail.
        c.Polygon({{x0 + dx * width * 2.4f, y0 + dy * width * 2.4f},
                   {x0 + nx * side * width * 1.3f, y0 + ny * side * width * 1.3f},
                   {x0 - dx * width * 0.4f + nx * side * width * 1.3f,
                    y0 - dy * width * 0.4f + ny * side * width * 1.3f},
                   {x0 + dx * width * 0.6f, y0 + dy * width * 0.6f}},
                  Hex(0xF4F0E6));
    }
}

void Shield(Canvas& c, float cx, float cy, float size, Color base, Color trim) {
    float w = size * 0.42f, h = size * 0.5f;
    // The outline goes clockwise from the top left: flat top, straight sides down to the middle,
    // then a taper to the point. Size 100 gives a shield 84 wide and 100 tall.
    std::vector<Point> shape = {{cx - w, cy - h}, {cx + w, cy - h},
                                {cx + w, cy},     {cx + w * 0.7f, cy + h * 0.55f},
                                {cx, cy + h},     {cx - w * 0.7f, cy + h * 0.55f},
                                {cx - w, cy}};
    c.Polygon(shape, Shade(cx - w * 0.3f, cy - h * 0.3f, size * 0.6f, base));
    c.Polyline({{cx - w * 0.8f, cy - h * 0.82f}, {cx + w * 0.8f, cy - h * 0.82f}}, size * 0.035f, trim);
    c.Line(cx, cy - h * 0.7f, cx, cy + h * 0.7f, size * 0.05f, trim);
    c.Line(cx - w * 0.65f, cy - h * 0.2f, cx + w * 0.65f, cy - h * 0.2f, size * 0.05f, trim);
}

void Heart(Canvas& c, float cx, float cy, float size, Color color) {
    float r = size * 0.26f;
    // One paint, placed in canvas coordinates, is shared by both lobes and the triangle, so the
    // shading runs on across their overlaps and the heart looks like one piece.
    Paint paint = Shade(cx - r, cy - r, size * 0.6f, color, 0.4f);
    c.Circle(cx - r * 0.95f, cy - r * 0.5f, r, paint);
    c.Circle(cx + r * 0.95f, cy - r * 0.5f, r, paint);
    // The triangle's top edge starts inside the lobes, whose centres are 0.5 r above cy while the
    // edge is only 0.25 r above. For size 100 it is 98.8 wide and ends 45 below the centre.
    c.Polygon({{cx - r * 1.9f, cy - r * 0.25f}, {cx + r * 1.9f, cy - r * 0.25f}, {cx, cy + size * 0.45f}},
              paint);
    c.Ellipse(cx - r * 1.1f, cy - r * 0.8f, r * 0.35f, r * 0.25f, WithAlpha(Hex(0xFFFFFF), 0.7f));
}

void Bolt(Canvas& c, float cx, float cy, float size, Color color) {
    float s = size / 2;
    // The first and fourth points are the two ends, at half the size above and below the centre;
    // the pairs between them form the sideways steps of the zigzag.
    c.Polygon({{cx + s * 0.2f, cy - s},
               {cx - s * 0.55f, cy + s * 0.12f},
               {cx - s * 0.02f, cy + s * 0.12f},
               {cx - s * 0.25f, cy + s},
               {cx + s * 0.55f, cy - s * 0.18f},
               {cx + s * 0.04f, cy - s * 0.18f}},
              Linear(cx, cy - s, Lighten(color, 0.5f), cx, cy + s, color));
}

// Squeeze scales the horizontal radii only: 1 shows the full face and smaller values turn the coin
// towards its edge. The darker ellipse sits slightly lower and shows as the rim.
void Coin(Canvas& c, float cx, float cy, float radius, float squeeze) {
    Color gold = Hex(0xF2B632);
    c.Ellipse(cx, cy + radius * 0.08f, radius * squeeze, radius, Darken(gold, 0.35f));
    c.Ellipse(cx, cy, radius * squeeze, radius * 0.94f,
              Shade(cx - radius * 0.3f, cy - radius * 0.3f, radius, gold, 0.4f));
    // The star takes no squeeze and keeps its width, so the face details are left out at 0.35 and
    // below, where a coin of radius 10 is at most 3.5 units to either side.
    if (squeeze > 0.35f) {
        c.Ellipse(cx, cy, radius * 0.7f * squeeze, radius * 0.66f, Darken(gold, 0.12f));
        c.Polygon(Star(cx, cy, radius * 0.45f, radius * 0.2f, 5), Lighten(gold, 0.45f));
    }
}

void Gem(Canvas& c, float cx, float cy, float size, Color color) {
    float w = size * 0.45f, h = size * 0.5f;
    c.Polygon({{cx - w * 0.55f, cy - h * 0.6f},
               {cx + w * 0.55f, cy - h * 0.6f},
               {cx + w, cy - h * 0.15f},
               {cx, cy + h},
               {cx - w, cy - h * 0.15f}},
              Shade(cx, cy - h * 0.2f, size * 0.6f, color, 0.45f));
    c.Polygon({{cx - w * 0.55f, cy - h * 0.6f},
               {cx + w * 0.55f, cy - h * 0.6f},
               {cx + w * 0.3f, cy - h * 0.15f},
               {cx - w * 0.3f, cy - h * 0.15f}},
              Lighten(color, 0.4f));
    c.Polygon({{cx - w * 0.3f, cy - h * 0.15f}, {cx + w * 0.3f, cy - h * 0.15f}, {cx, cy + h}},
              Lighten(color, 0.15f));
}

void Skull(Canvas& c, float cx, float cy, float size, Color bone) {
    float r = size * 0.36f;
    // The jaw is painted before the cranium, which hides its upper edge. For size 100 it spans
    // 14.4 to 41.4 below the centre and the cranium reaches down to 32.4.
    c.RoundRect(cx - r * 0.6f, cy + r * 0.4f, r * 1.2f, r * 0.75f, r * 0.2f, Darken(bone, 0.1f));
    c.Circle(cx, cy - r * 0.1f, r, Shade(cx - r * 0.3f, cy - r * 0.4f, r, bone));
    c.Ellipse(cx - r * 0.4f, cy, r * 0.26f, r * 0.3f, INK);
    c.Ellipse(cx + r * 0.4f, cy, r * 0.26f, r * 0.3f, INK);
    c.Polygon({{cx, cy + r * 0.3f}, {cx - r * 0.12f, cy + r * 0.5f}, {cx + r * 0.12f, cy + r * 0.5f}}, INK);
    for (float t : {-0.3f, 0.0f, 0.3f})
        c.Line(cx + r * t, cy + r * 0.75f, cx + r * t, cy + r * 1.05f, r * 0.05f, INK);
}

void Flame(Canvas& c, float cx, float cy, float size, Color outer, Color inner) {
    float s = size / 2;
    // Scales the outline about (cx, cy). Left and right differ slightly, which keeps the flame
    // from looking mechanical.
    auto shape = [&](float k) {
        return std::vector<Point>{{cx, cy - s * k},
                                  {cx + s * 0.35f * k, cy - s * 0.35f * k},
                                  {cx + s * 0.6f * k, cy + s * 0.1f * k},
                                  {cx + s * 0.55f * k, cy + s * 0.55f * k},
                                  {cx, cy + s * 0.8f * k},
                                  {cx - s * 0.55f * k, cy + s * 0.55f * k},
                                  {cx - s * 0.6f * k, cy + s * 0.05f * k},
                                  {cx - s * 0.3f * k, cy - s * 0.45f * k},
                                  {cx - s * 0.15f * k, cy - s * 0.1f * k}};
    };
    c.Polygon(shape(1.0f), Linear(cx, cy - s, Lighten(outer, 0.2f), cx, cy + s, outer));
    c.Push();
    // Moves the smaller flame down so that it sits near the base. For size 100 it spans -15 to
    // 34.5 around cy, within the outer flame's -50 to 40.
    c.Translate(0, s * 0.25f);
    c.Polygon(shape(0.55f), inner);
    c.Pop();
}

void Snowflake(Canvas& c, float cx, float cy, float size, Color color) {
    float r = size / 2;
    for (int i = 0; i < 6; ++i) {
        float a = PI * static_cast<float>(i) / 3.0f;
        float ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
        c.Line(cx, cy, ex, ey, size * 0.05f, color);
        // Two barbs leave each arm at 60% of its length, turned 0.7 radians, about 40 degrees, to
        // either side. They reach about 83% of the way out, so the arm's tip stays the outermost
        // point.
        for (float side : {-1.0f, 1.0f}) {
            float mx = cx + std::cos(a) * r * 0.6f, my = cy + std::sin(a) * r * 0.6f;
            float b = a + side * 0.7f;
            c.Line(mx, my, mx + std::cos(b) * r * 0.3f, my + std::sin(b) * r * 0.3f, size * 0.04f, color);
        }
    }
    c.Circle(cx, cy, size * 0.09f, color);
}

void Potion(Canvas& c, float cx, float cy, float size, Color liquid) {
    float r = size * 0.32f;
    c.RoundRect(cx - r * 0.35f, cy - size * 0.48f, r * 0.7f, size * 0.3f, 2, Hex(0xD8E8F0, 0.9f));
    c.RoundRect(cx - r * 0.45f, cy - size * 0.52f, r * 0.9f, size * 0.1f, 2, Hex(0x9A6434));
    c.Circle(cx, cy + size * 0.12f, r, Hex(0xD8E8F0, 0.9f));
    // The liquid is smaller than the glass and set lower. For size 100 that leaves a rim of about
    // 2 units at the bottom and an empty gap of about 10 at the top.
    c.Circle(cx, cy + size * 0.16f, r * 0.82f, Shade(cx - r * 0.3f, cy, r, liquid, 0.4f));
    c.Ellipse(cx - r * 0.4f, cy, r * 0.18f, r * 0.3f, WithAlpha(Hex(0xFFFFFF), 0.8f));
}

// Two bars cross at the centre, each as long as size and 0.34 of it thick.
void Plus(Canvas& c, float cx, float cy, float size, Color color) {
    float h = size / 2, w = size * 0.17f;
    c.RoundRect(cx - w, cy - h, w * 2, size, w * 0.5f, color);
    c.RoundRect(cx - h, cy - w, size, w * 2, w * 0.5f, color);
}

void Boot(Canvas& c, float cx, float cy, float size, Color color) {
    float s = size / 2;
    c.Polygon({{cx - s * 0.5f, cy - s},
               {cx + s * 0.2f, cy - s},
               {cx + s * 0.2f, cy + s * 0.2f},
               {cx + s * 0.9f, cy + s * 0.45f},
               {cx + s * 0.9f, cy + s * 0.85f},
               {cx - s * 0.55f, cy + s * 0.85f}},
              Shade(cx - s * 0.2f, cy - s * 0.3f, size * 0.8f, color));
    // Sole and cuff are painted over the leather. The sole starts above the polygon's lower edge
    // and ends just below it, and the cuff overhangs the shaft by 0.05 s on each side.
    c.Rect(cx - s * 0.55f, cy + s * 0.7f, s * 1.45f, s * 0.2f, Darken(color, 0.4f));
    c.Rect(cx - s * 0.55f, cy - s * 0.85f, s * 0.8f, s * 0.18f, Lighten(color, 0.3f));
}

void Helmet(Canvas& c, float cx, float cy, float size, Color color) {
    float r = size * 0.45f;
    // The dome runs left to right, so the points added after it must carry on from its right end:
    // down the right cheek, around the face opening, and up the left cheek. Another order would
    // make the outline cross itself.
    std::vector<Point> dome = EllipseArc(cx, cy + r * 0.2f, r, r * 1.05f, PI, 2 * PI, 20);
    dome.push_back({cx + r, cy + r * 0.75f});
    dome.push_back({cx + r * 0.35f, cy + r * 0.75f});
    dome.push_back({cx + r * 0.3f, cy + r * 0.2f});
    dome.push_back({cx - r * 0.3f, cy + r * 0.2f});
    dome.push_back({cx - r * 0.35f, cy + r * 0.75f});
    dome.push_back({cx - r, cy + r * 0.75f});
    c.Polygon(dome, Shade(cx - r * 0.3f, cy - r * 0.4f, size * 0.6f, color));
    c.Line(cx, cy - r * 0.8f, cx, cy + r * 0.15f, size * 0.04f, Darken(color, 0.3f));
}

void Chest(Canvas& c, float cx, float cy, float size, Color wood, Color metal) {
    float w = size * 0.48f, h = size * 0.36f;
    c.RoundRect(cx - w, cy - h * 0.3f, w * 2, h * 1.3f, 3, Shade(cx, cy, size * 0.6f, wood));
    c.RoundRect(cx - w, cy - h, w * 2, h * 0.8f, h * 0.35f,
                Shade(cx, cy - h, size * 0.5f, Lighten(wood, 0.1f)));
    // The band hides the seam between lid and body. With h = 36 the lid ends at -7.2 and the body
    // starts at -10.8, and the band covers -10.8 to about -5.
    c.Rect(cx - w, cy - h * 0.3f, w * 2, h * 0.16f, metal);
    // Rect takes the left edge, so 0.55 w with a width of 0.15 w mirrors the strap that starts at
    // -0.7 w.
    for (float x : {cx - w * 0.7f, cx + w * 0.55f}) c.Rect(x, cy - h, w * 0.15f, h * 2.0f, metal);
    c.RoundRect(cx - w * 0.16f, cy - h * 0.35f, w * 0.32f, h * 0.5f, 2, Lighten(metal, 0.3f));
}

void Gravestone(Canvas& c, float cx, float cy, float size) {
    float w = size * 0.34f, h = size * 0.45f;
    // The ground patch goes under the stone, and the tuft of grass at the end goes over its base,
    // so the stone appears to stand in the soil.
    c.Ellipse(cx, cy + h * 0.95f, w * 1.5f, h * 0.18f, Hex(0x4A3A2A, 0.6f));
    std::vector<Point> stone = EllipseArc(cx, cy - h * 0.35f, w, w, PI, 2 * PI, 16);
    stone.push_back({cx + w, cy + h});
    stone.push_back({cx - w, cy + h});
    c.Polygon(stone, Shade(cx - w * 0.3f, cy - h * 0.5f, size * 0.6f, Hex(0x9AA0A8)));
    c.Line(cx, cy - h * 0.5f, cx, cy + h * 0.25f, size * 0.04f, Hex(0x5A606A));
    c.Line(cx - w * 0.45f, cy - h * 0.2f, cx + w * 0.45f, cy - h * 0.2f, size * 0.04f, Hex(0x5A606A));
    c.Ellipse(cx - w * 0.6f, cy + h * 0.85f, w * 0.5f, h * 0.15f, Hex(0x5FA04A));
}

void Cage(Canvas& c, float cx, float cy, float size, Color bars) {
    float r = size * 0.45f;
    c.Ellipse(cx, cy + r * 0.85f, r, r * 0.22f, WithAlpha(Darken(bars, 0.4f), 0.9f));
    for (int i = -3; i <= 3; ++i) {
        float x = cx + r * static_cast<float>(i) / 3.2f;
        // Shortens the bars towards the sides to follow the dome: the middle one starts 0.7 r
        // above the centre, the outer ones about 0.39 r. The divisor 3.6 is larger than the
        // highest i, 3, which keeps the value under the root positive.
        float top = cy - r * 0.7f * std::sqrt(1 - std::pow(static_cast<float>(i) / 3.6f, 2.0f));
        c.Line(x, top, x, cy + r * 0.85f, size * 0.025f + 0.6f, bars);
    }
    c.Polyline(EllipseArc(cx, cy - r * 0.1f, r * 0.95f, r * 0.7f, PI, 2 * PI, 20), size * 0.03f + 0.6f, bars);
    // A full turn closes the base ring, because EllipseArc repeats its first point.
    c.Polyline(EllipseArc(cx, cy + r * 0.85f, r, r * 0.22f, 0, 2 * PI, 24), size * 0.03f + 0.6f,
               Lighten(bars, 0.2f));
    c.Circle(cx, cy - r * 0.85f, size * 0.05f, Lighten(bars, 0.3f));
}

// The outline repeats every third of a turn, so a spin animation can loop after 2 PI / 3.
void Blade(Canvas& c, float cx, float cy, float size, float rotation) {
    c.Push();
    c.Translate(cx, cy);
    c.Rotate(rotation);
    float r = size / 2;
    for (int i = 0; i < 3; ++i) {
        // Each blade turns from the same base transform. Without this inner Push and Pop the turns
        // would add up to 0, 120 and 360 degrees, and the third blade would land on the first.
        c.Push();
        c.Rotate(2 * PI * static_cast<float>(i) / 3.0f);
        c.Polygon({{0, -r * 0.2f}, {r * 0.55f, -r * 0.95f}, {r * 0.95f, -r * 0.3f}, {r * 0.2f, 0}},
                  Linear(0, 0, Hex(0xF4F8FC), r, -r, Hex(0x8C97A6)));
        c.Pop();
    }
    // The hub is slightly larger than the blades' inner corners and covers them.
    c.Circle(0, 0, r * 0.22f, Hex(0x5A6472));
    c.Circle(0, 0, r * 0.1f, Hex(0xE5B83B));
    c.Pop();
}

// The halo fades to full transparency exactly at radius, so it has no visible edge. The core fills
// 60% of that, with its white centre moved up and left as a highlight.
void Orb(Canvas& c, float cx, float cy, float radius, Color core, Color glow) {
    c.Circle(cx, cy, radius, Radial(cx, cy, radius, WithAlpha(glow, 0.55f), WithAlpha(glow, 0.0f)));
    c.Circle(cx, cy, radius * 0.6f,
             Radial(cx - radius * 0.15f, cy - radius * 0.15f, radius * 0.6f, Hex(0xFFFFFF), core));
}

void Rune(Canvas& c, float cx, float cy, float size, Color stone, Color glyph, int pattern) {
    float r = size * 0.45f;
    std::vector<Point> shape;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts one corner at the top and one at the bottom, with upright
        // sides.
        float a = PI / 6 + PI * static_cast<float>(i) / 3.0f;
        shape.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r * 1.05f});
    }
    c.Polygon(shape, Shade(cx - r * 0.3f, cy - r * 0.3f, size * 0.6f, stone, 0.4f));
    float s = r * 0.55f, w = size * 0.05f;
    // Patterns repeat after eight, so 11 draws the same glyph as 3. Remainder 7 takes the default
    // branch, as does a negative one, since % keeps the sign.
    switch (pattern % 8) {
        case 0:
            c.Polyline({{cx - s * 0.5f, cy + s}, {cx - s * 0.5f, cy - s}, {cx + s * 0.5f, cy - s * 0.3f}}, w,
                       glyph);
            break;
        case 1:
            c.Polyline({{cx - s * 0.6f, cy - s},
                        {cx + s * 0.6f, cy + s},
                        {cx + s * 0.6f, cy - s},
                        {cx - s * 0.6f, cy + s}},
                       w, glyph);
            break;
        case 2:
            c.Polyline({{cx, cy + s}, {cx, cy - s}}, w, glyph);
            c.Polyline({{cx - s * 0.6f, cy - s * 0.4f}, {cx, cy}, {cx + s * 0.6f, cy - s * 0.4f}}, w, glyph);
            break;
        case 3:
            c.Polyline(
                {{cx - s * 0.5f, cy + s}, {cx - s * 0.5f, cy - s}, {cx + s * 0.5f, cy}, {cx - s * 0.5f, cy}},
                w, glyph);
            break;
        case 4:
            // The first corner is repeated at the end to close the diamond.
            c.Polyline({{cx, cy - s}, {cx + s * 0.7f, cy}, {cx, cy + s}, {cx - s * 0.7f, cy}, {cx, cy - s}},
                       w, glyph);
            break;
        case 5:
            c.Polyline({{cx - s * 0.6f, cy - s}, {cx, cy}, {cx + s * 0.6f, cy - s}}, w, glyph);
            c.Line(cx, cy, cx, cy + s, w, glyph);
            break;
        case 6:
            c.Polyline({{cx + s * 0.5f, cy - s}, {cx - s * 0.5f, cy}, {cx + s * 0.5f, cy + s}}, w, glyph);
            break;
        default:
            c.Ring(cx, cy, s * 0.7f, w * 2, glyph);
            c.Line(cx, cy - s, cx, cy + s, w, glyph);
            break;
    }
}

}  // namespace Tools::Art::Symbols
