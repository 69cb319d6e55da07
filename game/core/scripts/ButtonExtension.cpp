#include "game/core/scripts/ButtonExtension.h"

#include "engine/core/Time.h"

namespace Core::Extension {

void ButtonExtension::OnPointerDown(const Engine::PointerEvent& e) {
    Button::OnPointerDown(e);
    isHolding = true;
}

void ButtonExtension::OnPointerUp(const Engine::PointerEvent& e) {
    Button::OnPointerUp(e);
    isHolding = false;
}

void ButtonExtension::Update() {
    // The steps keep their own cadence whether or not the button is held, as a physics clock would: a press
    // fires on the next step, not a full step later.
    constexpr float step = 1.0f / FIXED_STEPS_PER_SECOND;
    _stepTime += Engine::Time::DeltaTime();
    while (_stepTime >= step) {
        _stepTime -= step;
        FixedUpdate();
    }
}

void ButtonExtension::FixedUpdate() {
    if (isHolding) OnHold.Invoke();
}

}  // namespace Core::Extension
