/*
 * Interactable is read when each pointer event arrives, so disabling the button mid-press also
 * silences its release and click.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerDown(const PointerEvent&) {
    if (Interactable) OnDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (Interactable) OnUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (Interactable) OnClick.Invoke();
}

}  // namespace Engine
