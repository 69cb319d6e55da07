#pragma once
// The first window's size on a given screen and the letterboxed game area inside a window: plain
// arithmetic on sizes, so it is tested without a window.
#include <glm/vec2.hpp>

namespace Engine {

// An area of whole pixels; Y counts from the top of the window.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const PixelRect&) const = default;
};

class WindowFit {
public:
    // Room kept free above and below the window on the screen (title bar, panels).
    static constexpr int SCREEN_MARGIN = 64;

    // The window size of `wanted`'s shape, as large as the screen's usable area allows and never larger
    // than `wanted`. An unknown screen (a size of 0) keeps `wanted`.
    static glm::ivec2 FitToScreen(glm::ivec2 wanted, glm::ivec2 usable);
    // The largest area of `aspect`'s shape centred in a drawable of `drawable` pixels: the game's area,
    // with bars left and right or above and below.
    static PixelRect Letterbox(glm::ivec2 drawable, glm::ivec2 aspect);
};

}  // namespace Engine
