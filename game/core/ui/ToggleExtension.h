#pragma once
// A toggle whose target graphic (the graphic on its own node) is shown only while the toggle is off.
#include "engine/ui/Toggle.h"

namespace Core::UI {

class ToggleExtension : public Engine::Toggle {
protected:
    void Awake() override;

private:
    void ShowTargetGraphic(bool isOn);
};

}  // namespace Core::UI
