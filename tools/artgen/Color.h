#pragma once
// Colours of the art generator: straight (not premultiplied) RGBA, each channel 0..1.
#include <algorithm>
#include <cstdint>

namespace Tools::Art {

// One straight-alpha colour.
struct Color {
    float R = 0, G = 0, B = 0, A = 0;
};

// 0xRRGGBB with an optional alpha.
inline Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

inline Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

inline Color Lighten(Color c, float t) {
    return Mix(c, Color{1, 1, 1, c.A}, t);
}
inline Color Darken(Color c, float t) {
    return Mix(c, Color{0, 0, 0, c.A}, t);
}
inline Color WithAlpha(Color c, float a) {
    return {c.R, c.G, c.B, a};
}

}  // namespace Tools::Art
