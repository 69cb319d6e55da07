/*
 * Moves the content rect under the viewport and keeps it within range. The offset is not stored
 * but read from the two rects, so SetOffset shifts the content's anchored position by the
 * difference and raises OnValueChanged only when something moved. During a drag OnDrag drives the
 * offset and samples a velocity; after release Update coasts on that velocity, then eases to a
 * snap point if an interval is set.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Engine {

UiRect ScrollView::ViewRect() const {
    if (RectTransform* view = Viewport.Get()) return view->WorldRect();
    return NodeRect(GetNode());
}

glm::vec2 ScrollView::Offset() const {
    RectTransform* content = Content.Get();
    if (!content) return {0.0f, 0.0f};
    UiRect view = ViewRect();
    UiRect rect = content->WorldRect();
    // Canvas y points up, so content whose top is at 450 over a view topped at 300 has a y offset
    // of 150.
    return {view.Min.x - rect.Min.x, rect.Max.y - view.Max.y};
}

glm::vec2 ScrollView::MaxOffset() const {
    RectTransform* content = Content.Get();
    if (!content) return {0.0f, 0.0f};
    return glm::max(content->WorldRect().Size() - ViewRect().Size(), glm::vec2(0.0f));
}

void ScrollView::SetOffset(glm::vec2 offset) {
    RectTransform* content = Content.Get();
    if (!content) return;
    glm::vec2 current = Offset();
    glm::vec2 target = glm::clamp(offset, glm::vec2(0.0f), MaxOffset());
    // A locked axis ignores the request: a positive offset returns to 0, and a negative one, as
    // when narrow content is centred, is kept.
    if (!Horizontal) target.x = current.x > 0 ? 0.0f : current.x;
    if (!Vertical) target.y = current.y > 0 ? 0.0f : current.y;
    glm::vec2 change = target - current;
    if (change == glm::vec2(0.0f)) return;
    content->AnchoredPosition.x -= change.x;
    content->AnchoredPosition.y += change.y;
    OnValueChanged.Invoke(target);
}

glm::vec2 ScrollView::SnapTarget(glm::vec2 offset) const {
    glm::vec2 target = offset;
    // Interval 200 and offset 310 give 1.55, rounded to 2, so 400; the clamp below may then stop
    // it short at MaxOffset.
    for (int axis = 0; axis < 2; ++axis)
        if (SnapInterval[axis] > 0)
            target[axis] = std::round(offset[axis] / SnapInterval[axis]) * SnapInterval[axis];
    return glm::clamp(target, glm::vec2(0.0f), MaxOffset());
}

void ScrollView::SnapNow() {
    _velocity = {0.0f, 0.0f};
    SetOffset(SnapTarget(Offset()));
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _velocity = {0.0f, 0.0f};
}

void ScrollView::OnDrag(const PointerEvent& e) {
    glm::vec2 move{Horizontal ? -e.Delta.x : 0.0f, Vertical ? e.Delta.y : 0.0f};
    SetOffset(Offset() + move);
    float dt = Time::UnscaledDeltaTime();
    if (dt > 0) _velocity = glm::mix(_velocity, move / dt, 0.5f);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    _dragging = false;
    if (!Inertia) _velocity = {0.0f, 0.0f};
}

void ScrollView::Update() {
    if (_dragging || !Content) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    glm::vec2 offset = Offset();
    if (glm::length(_velocity) > 1.0f) {
        glm::vec2 next = offset + _velocity * dt;
        glm::vec2 clamped = glm::clamp(next, glm::vec2(0.0f), MaxOffset());
        for (int axis = 0; axis < 2; ++axis)
            if (clamped[axis] != next[axis]) _velocity[axis] = 0.0f;
        // Raising the rate to dt keeps the decay independent of frame rate: at 0.135 a speed of
        // 1000 falls to 135 after one second.
        _velocity *= std::pow(DecelerationRate, dt);
        SetOffset(clamped);
        offset = Offset();
    } else {
        _velocity = {0.0f, 0.0f};
    }
    if (SnapInterval == glm::vec2(0.0f) || glm::length(_velocity) > 60.0f) return;
    // Slow enough: settle on the nearest snap point.
    _velocity = {0.0f, 0.0f};
    glm::vec2 target = SnapTarget(offset);
    glm::vec2 gap = target - offset;
    if (glm::length(gap) < 0.5f) {
        SetOffset(target);
        return;
    }
    // The cap at 1 keeps a long frame from overshooting the target.
    SetOffset(offset + gap * std::min(1.0f, SnapSpeed * dt));
}

}  // namespace Engine
