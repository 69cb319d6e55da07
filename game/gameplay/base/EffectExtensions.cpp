/*
 * Classifies an effect entry by the number behind its kind and maps it to the stat it moves or the
 * visual it shows. The band tests compare numeric ranges, while the two mappings switch on named
 * kinds, so a new stat kind needs both a number inside the band and a case in GetPropertyId.
 * Nothing here changes the entry passed in.
 */
#include "game/gameplay/base/EffectExtensions.h"

#include <stdexcept>
#include <string>

namespace Vantor::GamePlay {

using Inventory::Enums::PropertyId;

namespace {

int Kind(const EffectBuffer& effect) {
    return static_cast<int>(effect.TypeEffect);
}

}  // namespace

// Overwrites whatever visual the copy carried, even with None: a Stun entry comes back without a
// visual. The entry itself stays as it was.
EffectBuffer EffectBuffer::UpdatePrefabVfx() const {
    EffectBuffer copy = *this;
    copy.TypePrefabVfx = EffectExtensions::GetTypePrefabVfx(*this);
    return copy;
}

bool EffectExtensions::IsStatEffect(const EffectBuffer& effect) {
    return Kind(effect) >= 100 && Kind(effect) <= 110;
}

bool EffectExtensions::IsDotEffect(const EffectBuffer& effect) {
    return Kind(effect) >= 200 && Kind(effect) <= 202;
}

bool EffectExtensions::IsCrowControlEffect(const EffectBuffer& effect) {
    return Kind(effect) >= 0 && Kind(effect) <= 5;
}

// Covers each named kind from 100 to 110, so a kind that passes IsStatEffect finds its stat; test
// that first to avoid the throw.
PropertyId EffectExtensions::GetPropertyId(const EffectBuffer& effect) {
    switch (effect.TypeEffect) {
        case TypeEffect::AdjustDamage:
            return PropertyId::Damage;
        case TypeEffect::AdjustAttackSpeed:
            return PropertyId::AttackSpeed;
        case TypeEffect::AdjustRange:
            return PropertyId::Range;
        case TypeEffect::AdjustCriticalChance:
            return PropertyId::CriticalChance;
        case TypeEffect::AdjustCriticalDamage:
            return PropertyId::CriticalDamage;
        case TypeEffect::AdjustMoveSpeed:
            return PropertyId::MovementSpeed;
        case TypeEffect::AdjustDefense:
            return PropertyId::Defense;
        case TypeEffect::AdjustRegenerationHp:
            return PropertyId::HealthRecovery;
        case TypeEffect::AdjustRegenerationMp:
            return PropertyId::ManaRecovery;
        case TypeEffect::AdjustSize:
            return PropertyId::Size;
        case TypeEffect::AdjustBlocking:
            return PropertyId::Blocking;
        default:
            break;
    }
    throw std::out_of_range("effect: " + std::to_string(Kind(effect)) + " is not a stat change");
}

TypePrefab EffectExtensions::GetTypePrefabVfx(const EffectBuffer& effect) {
    switch (effect.TypeEffect) {
        case TypeEffect::AdjustRegenerationHp:
            return TypePrefab::EffectRegenerationHp;
        case TypeEffect::Poison:
            return TypePrefab::EffectPoison;
        case TypeEffect::Bleed:
            return TypePrefab::EffectBleed;
        default:
            return TypePrefab::None;
    }
}

}  // namespace Vantor::GamePlay
