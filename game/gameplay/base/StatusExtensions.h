#pragma once
// StatusExtensions: which properties always add to their stat as a fraction (value / 100).
#include "game/inventory/data/Property.h"
#include "game/inventory/enums/PropertyId.h"

namespace Vantor::GamePlay {

class StatusExtensions {
public:
    // True for DamageBonus, CriticalChance, CriticalDamage, Blocking, Resistance, LifeSteal, ArmorPenetration
    // and SkillCooldownReduction.
    static bool IsAlwaysPercent(Inventory::Enums::PropertyId id);
    static bool IsAlwaysPercent(const Inventory::Data::Property& property) {
        return IsAlwaysPercent(property.Id);
    }
};

}  // namespace Vantor::GamePlay
