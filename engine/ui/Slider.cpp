/*
 * Maps a pointer position along the track to a value from 0 to 1 and mirrors it in the fill and
 * handle. Presses, drags and both setters all end in Set, which clamps, updates the visuals and
 * then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace Engine {

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    bool changed = value != _value;
    _value = value;
    // Runs even for an unchanged value, so setting the current value again places a newly assigned
    // handle.
    UpdateVisuals();
    if (!changed) return;
    if (notify) OnValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    if (Image* fill = Fill.Get()) fill->FillAmount = _value;
    if (RectTransform* handle = Handle.Get()) {
        int axis = Vertical ? 1 : 0;
        handle->AnchorMin[axis] = handle->AnchorMax[axis] = _value;
        handle->AnchoredPosition[axis] = 0.0f;
    }
}

void Slider::SetFromPointer(glm::vec2 position) {
    if (!Interactable) return;
    UiRect rect = NodeRect(GetNode());
    int axis = Vertical ? 1 : 0;
    float length = rect.Size()[axis];
    if (length <= 0) return;
    // On a track from 100 to 300, a press at 150 gives 0.25.
    SetValue((position[axis] - rect.Min[axis]) / length);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.Position);
}
void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.Position);
}

}  // namespace Engine
