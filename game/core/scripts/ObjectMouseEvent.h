#pragma once
// Relays the mouse over this object's Collider2D to callback fields, so other code can listen without
// deriving. Checked once a frame; an unset field ignores its callback.
#include <functional>

#include "engine/core/Behaviour.h"

namespace Core::Support {

class ObjectMouseEvent : public Engine::Behaviour {
public:
    std::function<void()> ActionMouseDown;   // pressed over the collider
    std::function<void()> ActionMouseEnter;  // pointer came over the collider
    std::function<void()> ActionMouseExits;  // pointer left the collider
    std::function<void()> ActionMouseDrag;   // held, every frame after a press on the collider
    std::function<void()> ActionMouseOver;   // every frame the pointer is over the collider
    std::function<void()> ActionMouseUp;     // released after a press on the collider

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool IsPointerOver() const;

    bool _isOver = false;
    bool _isPressed = false;
    bool _wasHeld = false;
};

}  // namespace Core::Support
