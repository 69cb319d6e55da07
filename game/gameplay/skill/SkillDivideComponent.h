#pragma once
// SkillDivideComponent: one level of a skill's data and the component its system runs on: a dying monster
// splits into weaker clones.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillDivideComponent {
    int QuantityDivide = 0;
    float PercentStatusEachClone = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillDivideComponent&) const = default;
};
VANTOR_JSON(SkillDivideComponent, QuantityDivide, PercentStatusEachClone)

}  // namespace Vantor::Skill
