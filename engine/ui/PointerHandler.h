#pragma once
// What a widget does with the pointer. Mixed into behaviours; the UI system finds the nearest handler at
// or above the graphic that was hit. Positions are in canvas units.
#include <glm/vec2.hpp>

namespace Engine {

struct PointerEvent {
    glm::vec2 Position{0.0f};       // where the pointer is now
    glm::vec2 PressPosition{0.0f};  // where it went down
    glm::vec2 Delta{0.0f};          // moved since the last event
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Down and up on this handler, without a drag in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Handlers that drag say so; drags go to the nearest dragging handler, which may be above the pressed
    // one.
    virtual bool HandlesDrag() const { return false; }
    // Canvas units the pointer must move before a drag begins (0: at once).
    virtual float DragThreshold() const { return 8.0f; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Keyboard focus taken away (another widget or empty space was pressed).
    virtual void OnDeselect() {}
};

}  // namespace Engine
