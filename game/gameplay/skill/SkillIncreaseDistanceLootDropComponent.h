#pragma once
// SkillIncreaseDistanceLootDropComponent: one level of a skill's data and the component its system runs on:
// passive: the running total of the loot collect distance bonus (world units); never put on an entity.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillIncreaseDistanceLootDropComponent {
    float DistanceLootDrop = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillIncreaseDistanceLootDropComponent&) const = default;
};
VANTOR_JSON(SkillIncreaseDistanceLootDropComponent, DistanceLootDrop)

}  // namespace Vantor::Skill
