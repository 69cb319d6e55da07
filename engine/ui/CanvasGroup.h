#pragma once
// Fades and locks a whole subtree: alpha multiplies every draw below, Interactable false makes the
// widgets below ignore the pointer (they still take the hit), BlocksRaycasts false lets the pointer through.
#include "engine/core/Behaviour.h"

namespace Engine {

class CanvasGroup : public Behaviour {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

}  // namespace Engine
