#pragma once
// A picture: a sprite (by name, optionally one atlas cell) or a plain colour, tinted, with a fill amount.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    std::string Sprite;  // empty: a plain colour quad
    int Cell = -1;       // atlas cell, -1 for the whole sprite
    float FillAmount = 1.0f;
    UiFillMethod FillMethod = UiFillMethod::Horizontal;

    void Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const override;
};

}  // namespace Engine
