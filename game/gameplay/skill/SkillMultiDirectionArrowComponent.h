#pragma once
// SkillMultiDirectionArrowComponent: one level of a skill's data and the component its system runs on:
// arrows shot all around the owner (arrow skill).
#include <string>

#include "engine/core/Json.h"
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::Skill {

struct SkillMultiDirectionArrowComponent {
    int QuantityArrow = 0;
    float PercentDame = 0.0f;
    float Rate = 0.0f;
    float Speed = 0.0f;
    float Cooldown = 0.0f;
    GamePlay::TypeCreature TypeCreature = GamePlay::TypeCreature::None;  // set at grant
    GamePlay::TypeCreature TypeTarget = GamePlay::TypeCreature::None;    // set at grant

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillMultiDirectionArrowComponent&) const = default;
};
VANTOR_JSON(SkillMultiDirectionArrowComponent, QuantityArrow, PercentDame, Rate, Speed, Cooldown,
            TypeCreature, TypeTarget)

}  // namespace Vantor::Skill
