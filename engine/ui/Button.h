#pragma once
// A pressable widget: sits on a node with a graphic that takes the pointer. Click fires on release over
// the button without a drag; nothing fires while it is not interactable.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Button : public Behaviour, public PointerHandler {
public:
    bool Interactable = true;
    UiEvent<> OnClick;
    UiEvent<> OnDown;
    UiEvent<> OnUp;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace Engine
