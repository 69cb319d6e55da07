#pragma once
// SkillManaConversionComponent: one level of a skill's data and the component its system runs on: mana
// turned into health.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillManaConversionComponent {
    float PercentMana = 0.0f;
    float RateConversion = 0.0f;
    float Cooldown = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillManaConversionComponent&) const = default;
};
VANTOR_JSON(SkillManaConversionComponent, PercentMana, RateConversion, Cooldown)

}  // namespace Vantor::Skill
