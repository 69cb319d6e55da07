#pragma once
// SkillSummonGolemComponent: one level of a skill's data and the component its system runs on: one golem
// fighting beside the owner.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillSummonGolemComponent {
    float RespawnTime = 0.0f;
    float PercentStatus = 0.0f;
    float PercentSize = 0.0f;
    bool HaveSomePlayerSkill = false;
    bool IsUpdated = false;
    float Timer = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillSummonGolemComponent&) const = default;
};
VANTOR_JSON(SkillSummonGolemComponent, RespawnTime, PercentStatus, PercentSize, HaveSomePlayerSkill,
            IsUpdated, Timer)

}  // namespace Vantor::Skill
