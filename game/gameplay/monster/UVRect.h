#pragma once
// UVRect: one animation frame inside a sprite atlas, in texture coordinates (0..1): the lower-left corner and
// the size. Handed to the drawing shader as one vec4 in this order.
#include "engine/core/Json.h"

namespace Vantor::Monster {

struct UVRect {
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;

    bool operator==(const UVRect&) const = default;
};
VANTOR_JSON(UVRect, OffsetX, OffsetY, ScaleX, ScaleY)

}  // namespace Vantor::Monster
