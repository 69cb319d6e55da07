#pragma once
// A picture: a sprite (by name, or an atlas and one of its cells) or a plain colour, tinted, with a fill
// amount (0..1 of the rect shown from the left, or from the bottom when vertical), optionally mirrored.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    std::string Sprite;  // a registered sprite or atlas name (UiSprites); empty: a plain colour quad
    std::string Cell;    // the cell of an atlas; empty: the whole sprite
    float FillAmount = 1.0f;
    UiFillMethod FillMethod = UiFillMethod::Horizontal;
    bool FlipX = false;  // mirrors the picture left to right (a character turning round)

    void Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const override;
};

}  // namespace Engine
