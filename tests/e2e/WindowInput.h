#pragma once
// What the window tests share: mouse events fed through the window's event queue, and pixels of a saved
// frame.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/Texture.h"

namespace WindowTest {

inline void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

struct Rgb {
    int R, G, B;
    int DistanceTo(Rgb o) const { return std::abs(R - o.R) + std::abs(G - o.G) + std::abs(B - o.B); }
};

inline Rgb At(const Engine::Texture& frame, int x, int y) {
    std::uint32_t v = frame.PixelAt(x, y);
    return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
}

}  // namespace WindowTest
