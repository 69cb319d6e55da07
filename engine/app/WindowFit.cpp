/*
 * Fits sizes by scaling both sides with one factor, or by deriving one side from the other, so the
 * shape holds up to whole-pixel rounding.
 */
#include "engine/app/WindowFit.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

glm::ivec2 WindowFit::FitToScreen(glm::ivec2 wanted, glm::ivec2 usable) {
    if (wanted.x <= 0 || wanted.y <= 0 || usable.x <= 0 || usable.y <= 0) return wanted;
    const double room = std::max(1, usable.y - SCREEN_MARGIN);
    // For 540x960 on a usable 1920x784, room is 720 and the scale 0.75, giving 405x720.
    const double scale = std::min({1.0, double(usable.x) / wanted.x, room / wanted.y});
    if (scale >= 1.0) return wanted;
    return {std::max(1, int(wanted.x * scale)), std::max(1, int(wanted.y * scale))};
}

PixelRect WindowFit::Letterbox(glm::ivec2 drawable, glm::ivec2 aspect) {
    if (drawable.x <= 0 || drawable.y <= 0 || aspect.x <= 0 || aspect.y <= 0)
        return {0, 0, drawable.x, drawable.y};
    const int64_t w = drawable.x, h = drawable.y;
    PixelRect area;
    // Compares the two ratios by cross-multiplying in 64 bits, which avoids division and int
    // overflow.
    if (w * aspect.y > h * aspect.x) {
        // Wider than the game: bars left and right.
        area.Height = drawable.y;
        // Adding half the divisor rounds to nearest: 1000x700 at 540:960 gives 393.75, so 394 wide
        // with X at 303.
        area.Width = std::max<int>(1, int((h * aspect.x + aspect.y / 2) / aspect.y));
    } else {
        area.Width = drawable.x;
        area.Height = std::max<int>(1, int((w * aspect.y + aspect.x / 2) / aspect.x));
    }
    area.Width = std::min(area.Width, drawable.x);
    area.Height = std::min(area.Height, drawable.y);
    area.X = (drawable.x - area.Width) / 2;
    area.Y = (drawable.y - area.Height) / 2;
    return area;
}

}  // namespace Engine
