#pragma once
// SkillKillDriveComponent: one level of a skill's data and the component its system runs on: damage gained
// per kill.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillKillDriveComponent {
    float PercentDameEachStack = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillKillDriveComponent&) const = default;
};
VANTOR_JSON(SkillKillDriveComponent, PercentDameEachStack)

}  // namespace Vantor::Skill
