#include "game/core/scripts/ButtonExtension.h"

#include "engine/app/App.h"

namespace Core::Extension {

void ButtonExtension::OnPointerDown(const Engine::PointerEvent& e) {
    Button::OnPointerDown(e);
    isHolding = true;
}

void ButtonExtension::OnPointerUp(const Engine::PointerEvent& e) {
    Button::OnPointerUp(e);
    isHolding = false;
}

void ButtonExtension::OnEnable() {
    // The app's fixed steps come after the pointer of the frame was read: a press holds from the next step.
    if (Engine::App* app = Engine::App::Current())
        _stepHook = app->AddFrameHook(Engine::FramePhase::Simulation, [this] { FixedUpdate(); });
}

void ButtonExtension::OnDisable() {
    if (_stepHook != 0)
        if (Engine::App* app = Engine::App::Current()) app->RemoveFrameHook(_stepHook);
    _stepHook = 0;
    isHolding = false;
}

void ButtonExtension::FixedUpdate() {
    if (isHolding) OnHold.Invoke();
}

}  // namespace Core::Extension
