#pragma once
// SkillPrisonComponent: one level of a skill's data and the component its system runs on: a flying prison
// that roots the hero.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillPrisonComponent {
    float Rate = 0.0f;
    float SpeedFly = 0.0f;
    float SpeedRotation = 0.0f;
    float DurationRoot = 0.0f;
    float MaxDistance = 0.0f;
    float DurationStay = 0.0f;
    float Cooldown = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillPrisonComponent&) const = default;
};
VANTOR_JSON(SkillPrisonComponent, Rate, SpeedFly, SpeedRotation, DurationRoot, MaxDistance, DurationStay,
            Cooldown)

}  // namespace Vantor::Skill
