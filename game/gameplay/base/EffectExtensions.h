#pragma once
// EffectExtensions: the bands of an effect entry's kind, the stat a stat change moves and the default
// visual of a kind.
#include "game/gameplay/base/EffectBuffer.h"
#include "game/inventory/enums/PropertyId.h"

namespace Vantor::GamePlay {

class EffectExtensions {
public:
    static bool IsStatEffect(const EffectBuffer& effect);         // 100..110
    static bool IsDotEffect(const EffectBuffer& effect);          // 200..202
    static bool IsCrowControlEffect(const EffectBuffer& effect);  // 0..5
    // The stat a stat change moves. Throws std::out_of_range (naming the argument "effect") for any
    // other kind.
    static Inventory::Enums::PropertyId GetPropertyId(const EffectBuffer& effect);
    // EffectRegenerationHp, EffectPoison or EffectBleed for their kinds; None for the rest.
    static TypePrefab GetTypePrefabVfx(const EffectBuffer& effect);
};

}  // namespace Vantor::GamePlay
