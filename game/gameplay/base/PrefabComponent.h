#pragma once
// PrefabComponent: the record of one baked entity template, kept on the entity made for its authoring
// object: the template entity to instantiate and the authored object's look (world units, pivot 0..1).
#include <type_traits>

#include "ecs/Entity.h"
#include "ecs/Math.h"
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::GamePlay {

struct PrefabComponent {
    Ecs::Entity Prefab;                                // the template entity to instantiate
    float Scale = 0.0f;                                // x of the authored object's world scale
    Ecs::quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};  // authored world rotation
    Ecs::float3 Position{0.0f};                        // authored world position
    float VfxDuration = 0.0f;                          // particle duration; 0 without particles
    GamePlay::TypePrefab TypePrefab = GamePlay::TypePrefab::None;
    Ecs::float2 Pivot{0.5f, 0.5f};  // sprite pivot / sprite size; centre without a sprite

    static auto EntityFields() { return Ecs::Fields(&PrefabComponent::Prefab); }
};

static_assert(std::is_trivially_copyable_v<PrefabComponent>);

}  // namespace Vantor::GamePlay
