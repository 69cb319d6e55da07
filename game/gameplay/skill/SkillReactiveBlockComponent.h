#pragma once
// SkillReactiveBlockComponent: one level of a skill's data and the component its system runs on: a shield
// raised by the first hit taken.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Skill {

struct SkillReactiveBlockComponent {
    float Duration = 0.0f;

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillReactiveBlockComponent&) const = default;
};
VANTOR_JSON(SkillReactiveBlockComponent, Duration)

}  // namespace Vantor::Skill
