/*
 * Picks the stats whose percentages are added as fractions instead of multiplied in: 10 % on a
 * critical chance of 0 gives 0.1, where multiplying would leave it at 0.
 */
#include "game/gameplay/base/StatusExtensions.h"

namespace Vantor::GamePlay {

bool StatusExtensions::IsAlwaysPercent(Inventory::Enums::PropertyId id) {
    using Inventory::Enums::PropertyId;
    switch (id) {
        case PropertyId::DamageBonus:
        case PropertyId::CriticalChance:
        case PropertyId::CriticalDamage:
        case PropertyId::Blocking:
        case PropertyId::Resistance:
        case PropertyId::LifeSteal:
        case PropertyId::ArmorPenetration:
        case PropertyId::SkillCooldownReduction:
            return true;
        default:
            return false;
    }
}

}  // namespace Vantor::GamePlay
