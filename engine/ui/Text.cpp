/*
 * Measures a label with the UI system's current measurer and adds it to the draw list as one text
 * command.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiSystem.h"

namespace Engine {

glm::vec2 Text::PreferredSize() const {
    return UiSystem::GetTextMeasurer().Measure(Content, FontSize);
}

void Text::Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const {
    if (Content.empty()) return;
    UiDrawCommand c = base;
    c.Kind = UiDrawKind::Text;
    c.Rect = rect;
    // Only the alpha of base is used, so group fading applies but its colour does not.
    c.Color = Color * glm::vec4(1.0f, 1.0f, 1.0f, base.Color.a);
    if (c.Color.a <= 0.0f) return;
    c.Text = Content;
    c.FontSize = FontSize;
    c.Align = Align;
    list.Add(c);
}

}  // namespace Engine
