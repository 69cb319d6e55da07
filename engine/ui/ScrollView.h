#pragma once
// Scrolls a content rect inside a viewport by dragging, with inertia (velocity decaying by
// DecelerationRate per second) and optional snapping to multiples of SnapInterval once it slows down.
// The scroll offset is how far the content has moved: x to the right, y downward, from 0 to MaxOffset.
// Runs on unscaled time, so it scrolls while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ScrollView : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> Viewport;  // null: this node's rect
    Ref<RectTransform> Content;
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    glm::vec2 SnapInterval{0.0f};  // per axis, 0: no snapping
    float SnapSpeed = 14.0f;       // 1/s, how fast it settles on the snap point
    UiEvent<glm::vec2> OnValueChanged;

    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }

    glm::vec2 Offset() const;
    glm::vec2 MaxOffset() const;
    // Moves the content to this offset (clamped to 0..MaxOffset).
    void SetOffset(glm::vec2 offset);
    // Stops any motion and jumps to the snap point nearest the current offset.
    void SnapNow();

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override;

protected:
    void Update() override;

private:
    UiRect ViewRect() const;
    glm::vec2 SnapTarget(glm::vec2 offset) const;

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
};

}  // namespace Engine
