#pragma once
// SkillMultiShotHorizontalComponent: one level of a skill's data and the component its system runs on:
// extra side arrows with each of the hero's shots.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillMultiShotHorizontalComponent {
    int QuantityArrow = 0;
    float PercentDame = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillMultiShotHorizontalComponent&) const = default;
};
VANTOR_JSON(SkillMultiShotHorizontalComponent, QuantityArrow, PercentDame)

}  // namespace Vantor::Skill
