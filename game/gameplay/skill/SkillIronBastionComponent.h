#pragma once
// SkillIronBastionComponent: one level of a skill's data and the component its system runs on: a timed
// defence and regeneration stance that slows the owner.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillIronBastionComponent {
    float Duration = 0.0f;
    float PercentDef = 0.0f;
    float PercentRegenerationMaxHp = 0.0f;
    float PercentMoveSpeed = 0.0f;
    float Rate = 0.0f;
    float Cooldown = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillIronBastionComponent&) const = default;
};
VANTOR_JSON(SkillIronBastionComponent, Duration, PercentDef, PercentRegenerationMaxHp, PercentMoveSpeed, Rate,
            Cooldown)

}  // namespace Vantor::Skill
