/*
 * Starts from a copy of the base command, so the clip carries over, then adds the picture's own
 * fields.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

void Image::Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const {
    UiDrawCommand c = base;
    c.Kind = UiDrawKind::Quad;
    c.Rect = rect;
    // The group fades alpha only: 0.8 under a group alpha of 0.5 draws at 0.4.
    c.Color = Color * glm::vec4(1.0f, 1.0f, 1.0f, base.Color.a);
    if (c.Color.a <= 0.0f) return;
    c.Sprite = Sprite;
    c.Cell = Cell;
    c.Fill = std::clamp(FillAmount, 0.0f, 1.0f);
    c.FillMethod = FillMethod;
    c.FlipX = FlipX;
    list.Add(c);
}

}  // namespace Engine
