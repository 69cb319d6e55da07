#pragma once
// A 0..1 value picked by pressing or dragging along the widget's rect (left to right, or bottom to top when
// Vertical). OnValueChanged fires only when the value actually changes. Fill (an image) shows the value
// as its fill amount; Handle, when set, is anchored at the value along the track.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Slider : public Behaviour, public PointerHandler {
public:
    bool Interactable = true;
    bool Vertical = false;
    Ref<Image> Fill;
    Ref<RectTransform> Handle;
    UiEvent<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(const PointerEvent& e) override;
    bool HandlesDrag() const override { return true; }
    float DragThreshold() const override { return 0.0f; }
    void OnDrag(const PointerEvent& e) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 position);
    void UpdateVisuals();

    float _value = 0.0f;
};

}  // namespace Engine
