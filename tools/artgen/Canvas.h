#pragma once
// An RGBA drawing surface for procedural sprites: anti-aliased shapes under an affine transform,
// paints (solid, gradients, sphere shading) and a silhouette outline pass. Pixels, origin top-left.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tools/artgen/Color.h"

namespace Tools::Art {

// A point in drawing coordinates.
struct Point {
    float X = 0, Y = 0;
};

// Colour of a shape at a point given in the shape's own (untransformed) coordinates.
using Paint = std::function<Color(float x, float y)>;

Paint Solid(Color c);
// Linear blend from c0 at (x0, y0) to c1 at (x1, y1).
Paint Linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
// Ball shading around (cx, cy) with radius r: lit from the upper left, darker to the lower right.
Paint Shade(float cx, float cy, float r, Color base, float strength = 0.35f);
// Radial blend from `inner` at the centre to `outer` at radius r.
Paint Radial(float cx, float cy, float r, Color inner, Color outer);

// Pixel canvas; owns its pixels.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Color At(int x, int y) const { return _pixels[static_cast<std::size_t>(y * _width + x)]; }
    void Set(int x, int y, Color c) { _pixels[static_cast<std::size_t>(y * _width + x)] = c; }
    // Composites c over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Color c, float coverage);

    // Transform stack; shapes are given in the coordinates the current transform maps to pixels.
    void Push();
    void Pop();
    void Translate(float x, float y);
    void Rotate(float radians);
    void Scale(float sx, float sy);

    void Circle(float cx, float cy, float r, const Paint& paint);
    void Ellipse(float cx, float cy, float rx, float ry, const Paint& paint);
    void RoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void Rect(float x, float y, float w, float h, const Paint& paint) { RoundRect(x, y, w, h, 0, paint); }
    // A thick segment with round ends.
    void Line(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
    // A chain of round-ended segments through the points.
    void Polyline(const std::vector<Point>& points, float radius, const Paint& paint);
    void Polygon(const std::vector<Point>& points, const Paint& paint);
    void Ring(float cx, float cy, float r, float thickness, const Paint& paint);
    // Arc of a ring from angle a0 to a1 (radians, clockwise on screen since y points down).
    void Arc(float cx, float cy, float r, float a0, float a1, float thickness, const Paint& paint);

    void Circle(float cx, float cy, float r, Color c) { Circle(cx, cy, r, Solid(c)); }
    void Ellipse(float cx, float cy, float rx, float ry, Color c) { Ellipse(cx, cy, rx, ry, Solid(c)); }
    void RoundRect(float x, float y, float w, float h, float radius, Color c) {
        RoundRect(x, y, w, h, radius, Solid(c));
    }
    void Rect(float x, float y, float w, float h, Color c) { RoundRect(x, y, w, h, 0, Solid(c)); }
    void Line(float x0, float y0, float x1, float y1, float radius, Color c) {
        Line(x0, y0, x1, y1, radius, Solid(c));
    }
    void Polyline(const std::vector<Point>& points, float radius, Color c) {
        Polyline(points, radius, Solid(c));
    }
    void Polygon(const std::vector<Point>& points, Color c) { Polygon(points, Solid(c)); }
    void Ring(float cx, float cy, float r, float thickness, Color c) { Ring(cx, cy, r, thickness, Solid(c)); }
    void Arc(float cx, float cy, float r, float a0, float a1, float thickness, Color c) {
        Arc(cx, cy, r, a0, a1, thickness, Solid(c));
    }

    // Draws a dark rim of `width` pixels around everything drawn so far, behind it.
    void Outline(Color color, float width);
    // Multiplies every pixel's alpha.
    void Fade(float alpha);
    // Mirrors the canvas left to right.
    void FlipHorizontal();
    // Draws `source` over this canvas with its top-left at (x, y), ignoring the transform.
    void Draw(const Canvas& source, int x, int y);
    // Copies `source` into this canvas with its top-left at (x, y), replacing pixels.
    void Copy(const Canvas& source, int x, int y);

    // 8-bit RGBA rows, top row first.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    struct Affine {
        float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;  // x' = A x + C y + Tx, y' = B x + D y + Ty
    };
    using Distance = std::function<float(float x, float y)>;
    // Fills the shape whose signed distance (local units) is `sd`, inside the local box.
    void Fill(float x0, float y0, float x1, float y1, const Distance& sd, const Paint& paint);

    int _width;
    int _height;
    std::vector<Color> _pixels;
    Affine _transform;
    std::vector<Affine> _stack;
};

}  // namespace Tools::Art
