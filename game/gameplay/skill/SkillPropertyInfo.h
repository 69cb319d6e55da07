#pragma once
// SkillPropertyInfo: one level of the four stat skills (never a component): the stat raised and the total
// raise at this level as a fraction of the base stat (not the step from the level before).
#include <string>

#include "engine/core/Json.h"
#include "game/inventory/enums/PropertyId.h"

namespace Vantor::Skill {

struct SkillPropertyInfo {
    Inventory::Enums::PropertyId PropertyId = Inventory::Enums::PropertyId::Accuracy;
    float PercentIncrease = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillPropertyInfo&) const = default;
};
VANTOR_JSON(SkillPropertyInfo, PropertyId, PercentIncrease)

}  // namespace Vantor::Skill
