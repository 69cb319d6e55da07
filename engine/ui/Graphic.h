#pragma once
// Base of what the UI draws (images, texts, blockers). A graphic with RaycastTarget set is what the
// pointer hits; the hit then goes to the nearest pointer handler on its node or above.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Graphic : public Behaviour {
public:
    glm::vec4 Color{1.0f};
    bool RaycastTarget = true;

    // Adds this graphic's draws for `rect`; `base` carries the group alpha (in Color.a) and the clip.
    virtual void Emit(UiDrawList& list, const UiRect& rect, const UiDrawCommand& base) const = 0;
    // Whether a pointer at `point` (canvas units) hits this graphic drawn at `rect`.
    virtual bool HitTest(glm::vec2 point, const UiRect& rect) const { return rect.Contains(point); }
};

}  // namespace Engine
