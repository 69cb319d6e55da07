/*
 * Drawing and hit testing both ask Hole, so the opening seen and the opening that passes the
 * pointer agree. The target is measured on each call, which lets the hole follow a moving widget.
 */
#include "engine/ui/ModalBlocker.h"

namespace Engine {

bool ModalBlocker::Hole(UiRect& out) const {
    // Once the target is gone this falls back to HoleRect, or to no hole when HasHoleRect is
    // false.
    if (RectTransform* target = HoleTarget.Get()) {
        out = target->WorldRect();
        return true;
    }
    if (HasHoleRect) out = HoleRect;
    return HasHoleRect;
}

bool ModalBlocker::HitTest(glm::vec2 point, const UiRect& rect) const {
    if (!rect.Contains(point)) return false;
    UiRect hole;
    if (Hole(hole) && hole.Contains(point)) return false;
    return true;
}

void ModalBlocker::Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const {
    UiDrawCommand c = base;
    c.Kind = UiDrawKind::Quad;
    c.Color = Color * glm::vec4(1.0f, 1.0f, 1.0f, base.Color.a);
    if (c.Color.a <= 0.0f) return;
    UiRect hole;
    if (!Hole(hole)) {
        c.Rect = rect;
        list.Add(c);
        return;
    }
    // Cutting the hole to the rect keeps the bands inside it. The bands do not overlap, which
    // would show as darker strips in a translucent colour. In a 540x960 rect, a hole from (200,
    // 300) to (340, 400) leaves 540x300 below, 540x560 above and 200x100 on each side.
    hole = hole.Intersect(rect);
    // Four bands around the hole: below, above, left and right of it.
    const UiRect bands[4] = {{rect.Min, {rect.Max.x, hole.Min.y}},
                             {{rect.Min.x, hole.Max.y}, rect.Max},
                             {{rect.Min.x, hole.Min.y}, {hole.Min.x, hole.Max.y}},
                             {{hole.Max.x, hole.Min.y}, {rect.Max.x, hole.Max.y}}};
    for (const UiRect& band : bands) {
        glm::vec2 size = band.Size();
        // A hole touching an edge leaves an empty band there.
        if (size.x <= 0 || size.y <= 0) continue;
        c.Rect = band;
        list.Add(c);
    }
}

}  // namespace Engine
