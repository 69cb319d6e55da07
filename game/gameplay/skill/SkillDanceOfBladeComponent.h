#pragma once
// SkillDanceOfBladeComponent: one level of a skill's data and the component its system runs on: blades
// orbiting the owner.
#include <string>

#include "engine/core/Json.h"
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::Skill {

struct SkillDanceOfBladeComponent {
    int Quantity = 0;
    float PercentDame = 0.0f;
    float Speed = 0.0f;
    float Range = 0.0f;
    float RateDame = 0.0f;
    float SizeBlade = 0.0f;
    bool IsUpdated = false;
    GamePlay::TypeCreature TypeTarget = GamePlay::TypeCreature::None;  // set at grant

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillDanceOfBladeComponent&) const = default;
};
VANTOR_JSON(SkillDanceOfBladeComponent, Quantity, PercentDame, Speed, Range, RateDame, SizeBlade, IsUpdated,
            TypeTarget)

}  // namespace Vantor::Skill
