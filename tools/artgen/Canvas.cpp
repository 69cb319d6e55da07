/*
 * Rasterises shapes described by signed distance functions, negative inside. Shape methods supply
 * a local bounding box and a distance, and Fill() maps these through the current transform, turns
 * distance into edge coverage and passes the pixels it touches to Blend(). Colours stay floating
 * point with straight alpha until ToRgba8() quantises them. Outline() and the whole-canvas
 * operations work on stored pixels and ignore the transform, so a rim has to be added after the
 * shapes it surrounds.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Tools::Art {

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Projects the point onto the segment and clamps the position to its ends. For a segment from (0,
// 0) to (10, 0) and the point (13, 4), h is cut from 1.3 to 1 and the distance is 5. A zero-length
// segment uses h = 0, the distance to its first end.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

}  // namespace

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
    float dx = x1 - x0, dy = y1 - y0;
    // The floor avoids a division by zero when both points coincide.
    float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) { return Mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) / len2); };
}

Paint Shade(float cx, float cy, float r, Color base, float strength) {
    return [=](float x, float y) {
        float nx = (x - cx) / r, ny = (y - cy) / r;
        // Dot product with a unit vector, negated because y points down: at nx = -0.6, ny = -0.8
        // the light is 1, and at the opposite side it is -1.
        float light = -(nx * 0.6f + ny * 0.8f);  // toward the upper left
        Color c = light > 0 ? Lighten(base, light * strength) : Darken(base, -light * strength);
        // A soft rim darkening toward the edge gives the volume.
        float rim = std::clamp(Length(nx, ny) - 0.75f, 0.0f, 0.3f);
        return Darken(c, rim * strength);
    };
}

Paint Radial(float cx, float cy, float r, Color inner, Color outer) {
    return [=](float x, float y) { return Mix(inner, outer, Length(x - cx, y - cy) / r); };
}

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height)) {}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    float a = std::clamp(c.A * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Color& d = _pixels[static_cast<std::size_t>(y * _width + x)];
    // Source-over with straight alpha: colours are weighted by alpha and divided by the result.
    // Half-covered red on an empty pixel stays full red at alpha 0.5, so soft edges pick up no
    // dark fringe.
    float outA = a + d.A * (1 - a);
    if (outA <= 0) {
        d = Color{};
        return;
    }
    d.R = (c.R * a + d.R * d.A * (1 - a)) / outA;
    d.G = (c.G * a + d.G * d.A * (1 - a)) / outA;
    d.B = (c.B * a + d.B * d.A * (1 - a)) / outA;
    d.A = outA;
}

void Canvas::Push() {
    _stack.push_back(_transform);
}

// An unmatched Pop() leaves the transform as it is.
void Canvas::Pop() {
    if (_stack.empty()) return;
    _transform = _stack.back();
    _stack.pop_back();
}

// The offset passes through the current axes, so later calls act in local space: after Scale(2,
// 2), Translate(5, 0) moves shapes by 10 pixels.
void Canvas::Translate(float x, float y) {
    _transform.Tx += _transform.A * x + _transform.C * y;
    _transform.Ty += _transform.B * x + _transform.D * y;
}

void Canvas::Rotate(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // The copy is needed because the C and D terms read the old A and B, which are overwritten
    // first.
    Affine t = _transform;
    _transform.A = t.A * c + t.C * s;
    _transform.B = t.B * c + t.D * s;
    _transform.C = -t.A * s + t.C * c;
    _transform.D = -t.B * s + t.D * c;
}

void Canvas::Scale(float sx, float sy) {
    _transform.A *= sx;
    _transform.B *= sx;
    _transform.C *= sy;
    _transform.D *= sy;
}

void Canvas::Fill(float x0, float y0, float x1, float y1, const Distance& sd, const Paint& paint) {
    const Affine& t = _transform;
    float det = t.A * t.D - t.B * t.C;
    // A collapsed transform, such as a zero scale, has no inverse, so nothing is drawn.
    if (std::fabs(det) < 1e-9f) return;
    // Distances in local units become pixels through the transform's smaller axis scale.
    float sxAxis = Length(t.A, t.B), syAxis = Length(t.C, t.D);
    // Exact for uniform scales only. Under Scale(4, 1) it is 1, so distances along x come out at a
    // quarter of their pixel length.
    float pixelScale = std::min(sxAxis, syAxis);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // All four corners are mapped, since under rotation any of them can be the extreme one.
    for (auto [lx, ly] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
        float wx = t.A * lx + t.C * ly + t.Tx, wy = t.B * lx + t.D * ly + t.Ty;
        minX = std::min(minX, wx);
        minY = std::min(minY, wy);
        maxX = std::max(maxX, wx);
        maxY = std::max(maxY, wy);
    }
    // The extra pixel leaves room for the soft edge outside the shape. Clamping to the canvas
    // makes the loops empty for a shape that lies wholly outside.
    int px0 = std::max(0, static_cast<int>(std::floor(minX - 1)));
    int py0 = std::max(0, static_cast<int>(std::floor(minY - 1)));
    int px1 = std::min(_width - 1, static_cast<int>(std::ceil(maxX + 1)));
    int py1 = std::min(_height - 1, static_cast<int>(std::ceil(maxY + 1)));
    // Inverse of the 2 x 2 part, used to take pixel centres back to local coordinates.
    float ia = t.D / det, ib = -t.B / det, ic = -t.C / det, id = t.A / det;
    for (int py = py0; py <= py1; ++py) {
        for (int px = px0; px <= px1; ++px) {
            float wx = px + 0.5f - t.Tx, wy = py + 0.5f - t.Ty;
            float lx = ia * wx + ic * wy, ly = ib * wx + id * wy;
            float d = sd(lx, ly) * pixelScale;
            // The edge ramp is one pixel wide: distance -0.5 gives full coverage, 0 gives half and
            // 0.5 gives none.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            // The paint gets local coordinates, so gradients move, turn and scale with the shape.
            Blend(px, py, paint(lx, ly), coverage);
        }
    }
}

void Canvas::Circle(float cx, float cy, float r, const Paint& paint) {
    Fill(
        cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return Length(x - cx, y - cy) - r; }, paint);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    // Scaling the unit-circle distance by the smaller radius is exact for circles and approximate
    // otherwise: with radii 20 and 10, a point 2 beyond the long end measures 1.
    float m = std::min(rx, ry);
    Fill(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float x, float y) { return (Length((x - cx) / rx, (y - cy) / ry) - 1.0f) * m; }, paint);
}

void Canvas::RoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    float hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
    // Corners cannot exceed half the shorter side: a 40 x 10 box asking for radius 8 gets 5.
    radius = std::min({radius, hx, hy});
    Fill(
        x, y, x + w, y + h,
        [=](float px, float py) {
            // Symmetry folds the point into one quadrant, measured from the corner circle's
            // centre. The Length term handles the outside and the corners, the min term the
            // interior.
            float qx = std::fabs(px - cx) - hx + radius, qy = std::fabs(py - cy) - hy + radius;
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        paint);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float radius, const Paint& paint) {
    Fill(
        std::min(x0, x1) - radius, std::min(y0, y1) - radius, std::max(x0, x1) + radius,
        std::max(y0, y1) + radius,
        [=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - radius; }, paint);
}

void Canvas::Polyline(const std::vector<Point>& points, float radius, const Paint& paint) {
    if (points.empty()) return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Point& p : points) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    Fill(
        minX - radius, minY - radius, maxX + radius, maxY + radius,
        [&points, radius](float x, float y) {
            // Taking the minimum merges the segments into one shape, so translucent paint is not
            // applied twice at joints. Starting from the first point lets a single-point chain
            // draw a disc.
            float best = Length(x - points[0].X, y - points[0].Y);
            for (std::size_t i = 1; i < points.size(); ++i) {
                best = std::min(
                    best, SegmentDistance(x, y, points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y));
            }
            return best - radius;
        },
        paint);
}

void Canvas::Polygon(const std::vector<Point>& points, const Paint& paint) {
    if (points.size() < 3) return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Point& p : points) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    Fill(
        minX, minY, maxX, maxY,
        [&points](float x, float y) {
            // Distance to the nearest edge, negative inside (even-odd rule).
            std::size_t n = points.size();
            float best = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last point, which closes the polygon.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                best = std::min(best, SegmentDistance(x, y, a.X, a.Y, b.X, b.Y));
                // An edge counts only if its ends lie on different sides of y. This skips
                // horizontal edges, so there is no division by zero, and counts a vertex shared by
                // two edges correctly.
                if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        paint);
}

void Canvas::Ring(float cx, float cy, float r, float thickness, const Paint& paint) {
    // The thickness is centred on r: radius 10 with thickness 4 covers 8 to 12.
    float outer = r + thickness / 2;
    Fill(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - r) - thickness / 2; }, paint);
}

void Canvas::Arc(float cx, float cy, float r, float a0, float a1, float thickness, const Paint& paint) {
    std::vector<Point> points;
    // About one segment per 3 units of arc length, and at least four. A quarter turn at radius 40
    // is 62.8 long and gets 20.
    int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) * r / 3));
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * i / steps;
        points.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    Polyline(points, thickness / 2, paint);
}

void Canvas::Outline(Color color, float width) {
    int reach = static_cast<int>(std::ceil(width + 0.5f));
    // The rim is collected separately and applied afterwards; writing it straight into the pixels
    // would let it grow from itself.
    std::vector<float> rim(_pixels.size(), 0.0f);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // An opaque pixel would hide its rim completely, so the search is skipped.
            if (At(x, y).A >= 0.999f) continue;
            float best = 0;
            for (int dy = -reach; dy <= reach && best < 1; ++dy) {
                int ny = y + dy;
                if (ny < 0 || ny >= _height) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    int nx = x + dx;
                    if (nx < 0 || nx >= _width) continue;
                    float a = At(nx, ny).A;
                    // The weight is at most 1, so a neighbour with no more alpha than the best so
                    // far cannot improve it.
                    if (a <= best) continue;
                    // Fades over the last pixel: for width 2, a neighbour 1 away weighs 1, 2 away
                    // 0.5 and 3 away 0.
                    float weight = std::clamp(
                        width + 0.5f - Length(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
                    best = std::max(best, a * weight);
                }
            }
            rim[static_cast<std::size_t>(y * _width + x)] = best;
        }
    }
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        Color& p = _pixels[i];
        float ra = rim[i] * color.A;
        // Also keeps outA above zero for the divisions below.
        if (ra <= 0) continue;
        // The shape goes over its rim.
        float outA = p.A + ra * (1 - p.A);
        p.R = (p.R * p.A + color.R * ra * (1 - p.A)) / outA;
        p.G = (p.G * p.A + color.G * ra * (1 - p.A)) / outA;
        p.B = (p.B * p.A + color.B * ra * (1 - p.A)) / outA;
        p.A = outA;
    }
}

void Canvas::Fade(float alpha) {
    for (Color& p : _pixels) p.A *= alpha;
}

void Canvas::FlipHorizontal() {
    for (int y = 0; y < _height; ++y) {
        auto row = _pixels.begin() + y * _width;
        std::reverse(row, row + _width);
    }
}

void Canvas::Draw(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        for (int sx = 0; sx < source.Width(); ++sx) Blend(x + sx, y + sy, source.At(sx, sy), 1.0f);
    }
}

void Canvas::Copy(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= _height) continue;
        for (int sx = 0; sx < source.Width(); ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= _width) continue;
            // Set() does no bounds check, hence the tests on both coordinates above.
            Set(tx, ty, source.At(sx, sy));
        }
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(_pixels.size() * 4);
    auto quantise = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const Color& p = _pixels[i];
        // Tested after rounding, so a faint alpha such as 0.001, which becomes 0, counts as clear
        // too.
        bool clear = quantise(p.A) == 0;
        // Fully transparent pixels are written as zero so equal images give equal bytes.
        out[i * 4 + 0] = clear ? 0 : quantise(p.R);
        out[i * 4 + 1] = clear ? 0 : quantise(p.G);
        out[i * 4 + 2] = clear ? 0 : quantise(p.B);
        out[i * 4 + 3] = quantise(p.A);
    }
    return out;
}

}  // namespace Tools::Art
