#pragma once
// SkillPoisonZoneComponent: one level of a skill's data and the component its system runs on: poison zones
// thrown at foes.
#include <string>

#include "engine/core/Json.h"
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::Skill {

struct SkillPoisonZoneComponent {
    int Quantity = 0;
    float RadiusZone = 0.0f;
    float Range = 0.0f;
    float DurationZone = 0.0f;
    float PercentZoneDame = 0.0f;
    float PercentHpPoisonDame = 0.0f;
    float PercentSlow = 0.0f;
    float DurationEffect = 0.0f;
    float Rate = 0.0f;
    float RateDame = 0.0f;
    float Cooldown = 0.0f;
    GamePlay::TypeCreature TypeTarget = GamePlay::TypeCreature::None;  // set at grant

    // The level's text on skill cards.
    std::string GetDescription() const;
    bool operator==(const SkillPoisonZoneComponent&) const = default;
};
VANTOR_JSON(SkillPoisonZoneComponent, Quantity, RadiusZone, Range, DurationZone, PercentZoneDame,
            PercentHpPoisonDame, PercentSlow, DurationEffect, Rate, RateDame, Cooldown, TypeTarget)

}  // namespace Vantor::Skill
