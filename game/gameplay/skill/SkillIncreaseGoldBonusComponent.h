#pragma once
// SkillIncreaseGoldBonusComponent: one level of a skill's data and the component its system runs on:
// passive: the running total of the gold bonus (fraction); never put on an entity.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillIncreaseGoldBonusComponent {
    float GoldBonus = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillIncreaseGoldBonusComponent&) const = default;
};
VANTOR_JSON(SkillIncreaseGoldBonusComponent, GoldBonus)

}  // namespace Vantor::Skill
