#pragma once
// SkillFireOrbComponent: one level of a skill's data and the component its system runs on: fire orbs
// orbiting the owner.
#include <string>

#include "engine/core/Json.h"
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::Skill {

struct SkillFireOrbComponent {
    int Quantity = 0;
    float PercentDame = 0.0f;
    float Speed = 0.0f;
    float Radius = 0.0f;
    float Size = 0.0f;
    float RateDame = 0.0f;
    bool IsUpdated = false;
    GamePlay::TypeCreature TypeTarget = GamePlay::TypeCreature::None;  // set at grant

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillFireOrbComponent&) const = default;
};
VANTOR_JSON(SkillFireOrbComponent, Quantity, PercentDame, Speed, Radius, Size, RateDame, IsUpdated,
            TypeTarget)

}  // namespace Vantor::Skill
