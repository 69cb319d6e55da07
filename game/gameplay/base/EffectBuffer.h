#pragma once
// EffectBuffer: one timed effect on a creature (buff, debuff, damage over time, root). Writers only append
// entries; the effect system applies, counts down, reverses and removes them.
#include <type_traits>

#include "game/gameplay/base/TypeEffect.h"
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::GamePlay {

struct EffectBuffer {
    static constexpr int BUFFER_CAPACITY = 4;

    float Duration = 0.0f;  // seconds left
    float Value = 0.0f;     // a stat change, or damage per second
    GamePlay::TypeEffect TypeEffect = GamePlay::TypeEffect::Stun;
    TypePrefab TypePrefabVfx = TypePrefab::None;  // visual attached while the entry lasts; None for none
    bool IsPercent = false;      // Value is a fraction of the creature's maximum (of the stat, or of Hp)
    bool IsAppliedStat = false;  // the stat change has been applied
    bool IsCreateVfx = false;    // the visual has been handled

    // A copy whose visual is the default visual of its kind.
    EffectBuffer UpdatePrefabVfx() const;
};

static_assert(std::is_trivially_copyable_v<EffectBuffer>);

}  // namespace Vantor::GamePlay
