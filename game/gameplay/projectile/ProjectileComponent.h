#pragma once
// The projectile records: ProjectileComponent (flight, hit box, side and damage of one projectile), the
// one-shot sprite marker of a new arrow, and the buffer of creatures a piercing projectile has hit.
#include <type_traits>

#include "ecs/ComponentType.h"
#include "ecs/Entity.h"
#include "ecs/Math.h"
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::Projectile {

struct ProjectileComponent {
    Ecs::float3 StartPosition{0.0f};  // the distance limit is measured from here
    Ecs::float3 Direction{0.0f};      // one update moves Direction * Speed * dt
    float Speed = 0.0f;               // units per second
    Ecs::float3 Size{0.0f};           // half extents of the hit box
    float DistanceLimit = 0.0f;       // greatest distance from StartPosition
    GamePlay::TypeCreature TypeTarget = GamePlay::TypeCreature::Monster;  // Monster: monsters; else the hero
    bool IsPiercing = false;  // flies on, hitting each creature once
    Ecs::Entity EntityOwner;  // whose stats deal the damage and who heals by life steal
    float PercentDame = 1.0f;

    static auto EntityFields() { return Ecs::Fields(&ProjectileComponent::EntityOwner); }
};

// Chooses a new arrow's look on its first update, then goes.
struct ProjectileSpriteComponent {
    GamePlay::TypeCreature TypeCreature = GamePlay::TypeCreature::None;
};

// A creature a piercing projectile has already hit.
struct ProjectileHitTargetBuffer {
    static constexpr int BUFFER_CAPACITY = 4;
    Ecs::Entity Target;
    static auto EntityFields() { return Ecs::Fields(&ProjectileHitTargetBuffer::Target); }
};

static_assert(std::is_trivially_copyable_v<ProjectileComponent>);

}  // namespace Vantor::Projectile
