/*
 * Turns the pointer's state into callbacks by comparing each frame with the last. Update takes a
 * fresh hit test and button state, checks them against _isOver, _isPressed and _wasHeld, and
 * raises in the order enter, over, down or drag, up, exit. OnDisable drops hover and press without
 * raising exit or up.
 */
#include "game/core/scripts/ObjectMouseEvent.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/core/scripts/Collider2D.h"

namespace Core::Support {

namespace {

void Raise(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

bool ObjectMouseEvent::IsPointerOver() const {
    auto* collider = GetNode().GetBehaviour<Collider2D>();
    return collider && collider->Enabled() && collider->Contains(Collider2D::PointerWorldPosition());
}

void ObjectMouseEvent::Update() {
    const bool over = IsPointerOver();
    const bool held = Engine::Input::PointerHeld();
    // A press is seen by its flag or, when the frame's flags were already cleared, by the button state.
    const bool pressed = Engine::Input::PointerDownThisFrame() || (held && !_wasHeld);
    _wasHeld = held;
    if (over && !_isOver) Raise(ActionMouseEnter);
    if (over) Raise(ActionMouseOver);
    if (over && pressed) {
        _isPressed = true;
        Raise(ActionMouseDown);
    } else if (_isPressed && held) {
        Raise(ActionMouseDrag);
    }
    // Tested after the press, so a press and release within one frame raise both down and up.
    if (_isPressed && !held) {
        _isPressed = false;
        Raise(ActionMouseUp);
    }
    if (!over && _isOver) Raise(ActionMouseExits);
    _isOver = over;
}

void ObjectMouseEvent::OnDisable() {
    _isOver = false;
    _isPressed = false;
}

}  // namespace Core::Support
