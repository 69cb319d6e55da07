#pragma once
// AoeZoneComponent: a damage zone: every Rate seconds it damages each live creature of the side TypeTarget
// within Radius * 0.5 + 0.5 of its position with its owner's current stats times PercentDame. Cooldown is the
// time to the next tick. Its creator's system moves and ends it.
#include "ecs/ComponentType.h"
#include "ecs/Entity.h"
#include "ecs/Math.h"
#include "game/gameplay/base/TypeCreature.h"
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::GamePlay {

struct AoeZoneComponent {
    Ecs::Entity EntityOwner;
    float Cooldown = 0.0f;
    float Radius = 0.0f;
    float PercentDame = 1.0f;
    float Rate = 0.0f;
    TypeCreature TypeTarget = TypeCreature::None;
    TypePrefab TypePrefabVisual = TypePrefab::None;  // the template it was made from: its look

    static auto EntityFields() { return Ecs::Fields(&AoeZoneComponent::EntityOwner); }
};

// A creature that has had the zone's effects (the zone's own EffectBuffer entries); a zone without this
// buffer gives no effects.
struct AoeZoneHitEffectBuffer {
    static constexpr int BUFFER_CAPACITY = 8;
    Ecs::Entity Target;

    static auto EntityFields() { return Ecs::Fields(&AoeZoneHitEffectBuffer::Target); }
};

}  // namespace Vantor::GamePlay
