/*
 * Switches the graphic on its own node to the opposite of the toggle's state.
 */
#include "game/core/ui/ToggleExtension.h"

#include "engine/ui/Graphic.h"

namespace Core::UI {

void ToggleExtension::Awake() {
    Toggle::Awake();
    OnValueChanged.AddListener([this](bool isOn) { ShowTargetGraphic(isOn); });
    // The listener hears only later changes, so the starting state is applied here.
    ShowTargetGraphic(IsOn());
}

void ToggleExtension::ShowTargetGraphic(bool isOn) {
    if (auto* graphic = GetNode().GetBehaviour<Engine::Graphic>()) graphic->SetEnabled(!isOn);
}

}  // namespace Core::UI
