#pragma once
// BladeComponent: one blade wandering round its owner: the point it flies to (while HasTarget), its speed
// and the radius round the owner in which it picks its next point.
#include "ecs/Math.h"

namespace Vantor::Skill {

struct BladeComponent {
    Ecs::float3 TargetPosition{0.0f};
    float Speed = 0.0f;
    float Range = 0.0f;
    bool HasTarget = false;
};

}  // namespace Vantor::Skill
