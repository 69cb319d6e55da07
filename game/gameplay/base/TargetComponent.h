#pragma once
// TargetComponent: what a creature (or the hero) pursues: its position and entity; (0, 0, 0) with the null
// entity when no candidate was found.
#include <type_traits>

#include "ecs/Entity.h"
#include "ecs/Math.h"

namespace Vantor::GamePlay {

struct TargetComponent {
    Ecs::float3 TargetPosition{0.0f};
    Ecs::Entity TargetEntity;

    static auto EntityFields() { return Ecs::Fields(&TargetComponent::TargetEntity); }
};

// TargetableComponent: how others see an entity: its own position (refreshed every frame) and itself.
struct TargetableComponent {
    Ecs::float3 TargetPosition{0.0f};
    Ecs::Entity TargetEntity;

    static auto EntityFields() { return Ecs::Fields(&TargetableComponent::TargetEntity); }
};

static_assert(std::is_trivially_copyable_v<TargetComponent>);
static_assert(std::is_trivially_copyable_v<TargetableComponent>);

}  // namespace Vantor::GamePlay
