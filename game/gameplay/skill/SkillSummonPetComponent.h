#pragma once
// SkillSummonPetComponent: one level of a skill's data and the component its system runs on: gravestones
// dropped by kills and the pets summoned from them.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillSummonPetComponent {
    float SummonRate = 0.0f;
    float EnergyEachPet = 0.0f;
    float TimeCooldown = 0.0f;
    float Cooldown = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillSummonPetComponent&) const = default;
};
VANTOR_JSON(SkillSummonPetComponent, SummonRate, EnergyEachPet, TimeCooldown, Cooldown)

}  // namespace Vantor::Skill
