#pragma once
// Relays the UI pointer on this object (its graphic or a child's) to callback fields, so other code can
// listen without deriving. Enter and exit are checked once a frame; an unset field ignores its callback.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace Core::Support {

class ObjectPointerEvent : public Engine::Behaviour, public Engine::PointerHandler {
public:
    using PointerAction = std::function<void(const Engine::PointerEvent&)>;

    PointerAction ActionPointerDown;
    PointerAction ActionPointerUp;
    PointerAction ActionPointerEnter;
    PointerAction ActionPointerExit;
    PointerAction ActionPointerDrag;
    PointerAction ActionPointerClick;

    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;
    void OnPointerClick(const Engine::PointerEvent& e) override;
    bool HandlesDrag() const override { return true; }
    void OnDrag(const Engine::PointerEvent& e) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _isInside = false;
};

}  // namespace Core::Support
