#pragma once
// SkillFrostOrbComponent: one level of a skill's data and the component its system runs on: frost orbs
// seeking random foes.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillFrostOrbComponent {
    int Quantity = 0;
    float Speed = 0.0f;
    float PercentDame = 0.0f;
    float Rate = 0.0f;
    float DistanceLimit = 0.0f;
    float Cooldown = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillFrostOrbComponent&) const = default;
};
VANTOR_JSON(SkillFrostOrbComponent, Quantity, Speed, PercentDame, Rate, DistanceLimit, Cooldown)

}  // namespace Vantor::Skill
