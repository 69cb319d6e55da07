#pragma once
// A text label: UTF-8 content drawn in its rect at a font size (canvas units), vertically centred.
// Text labels do not take the pointer unless RaycastTarget is set.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }

    std::string Content;
    float FontSize = 28.0f;
    UiTextAlign Align = UiTextAlign::Center;

    // Width and height with the current measurer.
    glm::vec2 PreferredSize() const;
    void Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const override;
};

}  // namespace Engine
