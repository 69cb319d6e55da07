#pragma once
// The root of a UI tree. Canvas units are those of a 540x960 portrait reference screen, scaled to fit the
// window (the smaller of width/540 and height/960), origin bottom-left, y up. Higher sort orders draw on
// top and get the pointer first.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas : public Behaviour {
public:
    static constexpr glm::vec2 REFERENCE_RESOLUTION{540.0f, 960.0f};

    int SortOrder = 0;

    UiRect CanvasRect() const { return ScreenCanvasRect(); }

    // Window size in pixels: the running app's, else the one set (tests), else the reference size.
    static glm::vec2 ScreenSize();
    static void SetScreenSize(glm::vec2 pixels);  // {0,0}: back to the app's
    // Pixels per canvas unit.
    static float ScaleFactor();
    static UiRect ScreenCanvasRect();
    // Window pixels (origin top-left, y down) to canvas units and back.
    static glm::vec2 ScreenToCanvas(glm::vec2 screen);
    static glm::vec2 CanvasToScreen(glm::vec2 canvas);
};

}  // namespace Engine
