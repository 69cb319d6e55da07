#pragma once
// SkillLightningRandomComponent: one level of a skill's data and the component its system runs on: several
// lightning strikes on random foes.
#include <string>

#include "engine/core/Json.h"
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::Skill {

struct SkillLightningRandomComponent {
    int Quantity = 0;
    float Radius = 0.0f;
    float PercentDame = 0.0f;
    float Rate = 0.0f;
    float Cooldown = 0.0f;
    GamePlay::TypeCreature TypeTarget = GamePlay::TypeCreature::None;  // set at grant

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillLightningRandomComponent&) const = default;
};
VANTOR_JSON(SkillLightningRandomComponent, Quantity, Radius, PercentDame, Rate, Cooldown, TypeTarget)

}  // namespace Vantor::Skill
