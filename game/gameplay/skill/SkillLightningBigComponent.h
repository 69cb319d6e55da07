#pragma once
// SkillLightningBigComponent: one level of a skill's data and the component its system runs on: one big
// lightning strike near the owner.
#include <string>

#include "engine/core/Json.h"
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::Skill {

struct SkillLightningBigComponent {
    float Radius = 0.0f;
    float PercentDame = 0.0f;
    float Rate = 0.0f;
    float Cooldown = 0.0f;
    GamePlay::TypeCreature TypeTarget = GamePlay::TypeCreature::None;  // set at grant

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillLightningBigComponent&) const = default;
};
VANTOR_JSON(SkillLightningBigComponent, Radius, PercentDame, Rate, Cooldown, TypeTarget)

}  // namespace Vantor::Skill
