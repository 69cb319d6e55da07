/*
 * Picks a window size, derives one uniform scale from it, and uses both to convert between pixels
 * and canvas units. Nothing is cached, so a new size takes effect on the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/app/App.h"

namespace Engine {
namespace {
glm::vec2 g_screenOverride{0.0f};
}

glm::vec2 Canvas::ScreenSize() {
    // A size set here wins over the running app's, but only while both parts are positive.
    if (g_screenOverride.x > 0 && g_screenOverride.y > 0) return g_screenOverride;
    if (App* app = App::Current(); app && app->Width() > 0 && app->Height() > 0)
        return {static_cast<float>(app->Width()), static_cast<float>(app->Height())};
    return REFERENCE_RESOLUTION;
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    g_screenOverride = pixels;
}

float Canvas::ScaleFactor() {
    glm::vec2 s = ScreenSize();
    // The smaller ratio keeps the whole reference area in view: 1080x1600 gives min(2, 1.667) =
    // 1.667, a canvas of 648x960 units. The floor keeps divisions by the scale finite.
    return std::max(0.0001f, std::min(s.x / REFERENCE_RESOLUTION.x, s.y / REFERENCE_RESOLUTION.y));
}

UiRect Canvas::ScreenCanvasRect() {
    return {{0.0f, 0.0f}, ScreenSize() / ScaleFactor()};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) {
    float k = ScaleFactor();
    return {screen.x / k, (ScreenSize().y - screen.y) / k};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) {
    float k = ScaleFactor();
    return {canvas.x * k, ScreenSize().y - canvas.y * k};
}

}  // namespace Engine
