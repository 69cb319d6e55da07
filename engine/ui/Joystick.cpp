/*
 * Turns pointer positions into an offset from the rect's centre, which Direction reads as a
 * fraction of Radius. A press starts the hold, drags count only while it lasts, and release or
 * disabling recentres the knob.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"

namespace Engine {

glm::vec2 Joystick::Direction() const {
    if (!_held || Radius <= 0) return {0.0f, 0.0f};
    glm::vec2 d = _offset / Radius;
    // Values past the dead zone are not rescaled: with the defaults an offset of 6 gives 0, and 20
    // gives 0.25.
    if (glm::length(d) <= DeadZone) return {0.0f, 0.0f};
    return d;
}

void Joystick::Follow(glm::vec2 pointer) {
    glm::vec2 offset = pointer - NodeRect(GetNode()).Center();
    float length = glm::length(offset);
    // Shortens the offset but keeps its direction: (120, 160) has length 200, so Radius 80 gives
    // (48, 64).
    if (length > Radius && length > 0) offset *= Radius / length;
    _offset = offset;
    if (RectTransform* knob = Knob.Get()) {
        knob->AnchorMin = knob->AnchorMax = {0.5f, 0.5f};
        knob->AnchoredPosition = offset;
    }
}

void Joystick::Release() {
    _held = false;
    _offset = {0.0f, 0.0f};
    if (RectTransform* knob = Knob.Get()) knob->AnchoredPosition = {0.0f, 0.0f};
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    _held = true;
    Follow(e.Position);
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (_held) Follow(e.Position);
}

void Joystick::OnPointerUp(const PointerEvent&) {
    Release();
}

}  // namespace Engine
