#pragma once
// A full-rect graphic that swallows the pointer for everything below it, except inside its hole: a
// pointer inside the hole passes through to what lies under (a tutorial showing the one button to press).
// Draws its colour around the hole. Clicks on the blocked part fire OnBlockedClick.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ModalBlocker : public Graphic, public PointerHandler {
public:
    ModalBlocker() { Color = {0.0f, 0.0f, 0.0f, 0.6f}; }

    // The hole follows this widget's rect when set; else HoleRect is used when HasHoleRect.
    Ref<RectTransform> HoleTarget;
    UiRect HoleRect;
    bool HasHoleRect = false;
    UiEvent<> OnBlockedClick;

    void SetHole(RectTransform* target) { HoleTarget = Ref<RectTransform>(target); }
    void ClearHole() {
        HoleTarget = {};
        HasHoleRect = false;
    }
    // The hole in canvas units, if there is one.
    bool Hole(UiRect& out) const;

    void Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const override;
    bool HitTest(glm::vec2 point, const UiRect& rect) const override;
    void OnPointerClick(const PointerEvent&) override { OnBlockedClick.Invoke(); }
};

}  // namespace Engine
