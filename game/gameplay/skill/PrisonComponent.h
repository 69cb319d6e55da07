#pragma once
// PrisonComponent: one prison thrown by a jailer: its flight, its box and its countdown once it has caught
// the hero or stopped as a trap.
#include <type_traits>

#include "ecs/ComponentType.h"
#include "ecs/Entity.h"
#include "ecs/Math.h"

namespace Vantor::Skill {

struct PrisonComponent {
    Ecs::float3 Direction{0.0f};      // unit flight direction, fixed at launch
    Ecs::float3 StartPosition{0.0f};  // the caster's position at launch
    Ecs::float3 BoundsExtent{0.0f};   // half-size of the hit box
    bool IsDestroying = false;        // stopped past the max distance; counting down
    bool IsRooting = false;           // caught the hero; counting down
    float TimerDestroy = 0.0f;        // seconds until removal once a flag is set
    Ecs::Entity EntitySkill;          // the caster

    static auto EntityFields() { return Ecs::Fields(&PrisonComponent::EntitySkill); }
};

static_assert(std::is_trivially_copyable_v<PrisonComponent>);

}  // namespace Vantor::Skill
