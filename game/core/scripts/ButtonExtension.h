#pragma once
// A button that also raises OnHold on every fixed step (50 per second of game time) while it is held down.
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace Core::Extension {

class ButtonExtension : public Engine::Button {
public:
    // Fixed steps per second of game time; OnHold fires once per step while the button is held.
    static constexpr float FIXED_STEPS_PER_SECOND = 50.0f;

    Engine::UiEvent<> OnHold;

    bool IsHolding() const { return isHolding; }

    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;

protected:
    void Update() override;
    // One fixed step: the hold event while held.
    void FixedUpdate();

private:
    bool isHolding = false;
    float _stepTime = 0.0f;  // scaled seconds since the last fixed step
};

}  // namespace Core::Extension
