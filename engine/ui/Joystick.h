#pragma once
// The on-screen joystick: pressing inside its rect and dragging moves the knob after the pointer, kept
// within Radius of the centre. Direction is the knob offset over the radius (length 0..1), zero inside
// the dead zone (a fraction of the radius) and once released.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Joystick : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> Knob;
    float Radius = 80.0f;   // canvas units
    float DeadZone = 0.1f;  // fraction of the radius

    glm::vec2 Direction() const;
    bool IsHeld() const { return _held; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    bool HandlesDrag() const override { return true; }
    float DragThreshold() const override { return 0.0f; }
    void OnDrag(const PointerEvent& e) override;

protected:
    void OnDisable() override { Release(); }

private:
    void Follow(glm::vec2 pointer);
    void Release();

    glm::vec2 _offset{0.0f};
    bool _held = false;
};

}  // namespace Engine
