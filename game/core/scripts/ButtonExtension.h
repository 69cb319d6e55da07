#pragma once
// A button that also raises OnHold on every fixed simulation step of the app while it is held down.
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace Core::Extension {

class ButtonExtension : public Engine::Button {
public:
    Engine::UiEvent<> OnHold;

    bool IsHolding() const { return isHolding; }

    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // One fixed step: the hold event while held.
    void FixedUpdate();

private:
    bool isHolding = false;
    int _stepHook = 0;
};

}  // namespace Core::Extension
