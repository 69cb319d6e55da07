/*
 * Turns part of the hero's mana into a heal effect. It works on copies of the hero's skill and
 * status, caps the heal at the missing health, adds the effect to the hero's buffer and lastly
 * writes the status back with the mana paid. A hero lacking the skill, the status or the buffer is
 * left untouched, with a lock time of 0.
 */
#include "game/gameplay/skill/SkillManaConversionSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillManaConversionComponent.h"

namespace Vantor::Skill {

void SkillManaConversionSystem::Conversion(float& cooldown) {
    cooldown = 0.0f;
    Ecs::World& world = Engine::DefaultWorld::Get();
    const Ecs::Entity hero = SkillMN::PlayerEntity();
    SkillManaConversionComponent skill;
    GamePlay::StatusComponent status;
    if (!world.TryGetComponent(hero, skill) || !world.TryGetComponent(hero, status) ||
        !world.HasComponent<GamePlay::EffectBuffer>(hero))
        return;
    cooldown = std::isfinite(skill.Cooldown) ? std::max(skill.Cooldown, 0.0f) : 0.0f;

    // Only the missing health is bought, never a negative amount (health above max after life steal), and a
    // rate of 0 (or a broken row) converts nothing.
    float heal = 0.0f;
    const float missing = status.MaxStatus.Hp - status.CurrentStatus.Hp;
    if (skill.RateConversion > 0.0f && std::isfinite(skill.RateConversion)) {
        // With RateConversion 2, PercentMana 0.5 and 40 mana, 40 health is offered; if 10 is
        // missing, heal is 10 and the price below is 10 / 2 = 5 mana.
        const float offered = skill.RateConversion * skill.PercentMana * status.CurrentStatus.Mp;
        heal = std::isnan(offered) ? missing : std::min(offered, missing);
        if (!(heal > 0.0f) || !std::isfinite(heal)) heal = 0.0f;
    } else {
        Engine::Log::Warning("Mana conversion with rate {}: nothing converted", skill.RateConversion);
    }
    world.GetBuffer<GamePlay::EffectBuffer>(hero).Add({1.0f, heal, GamePlay::TypeEffect::AdjustRegenerationHp,
                                                       GamePlay::TypePrefab::EffectHeal, false, false,
                                                       false});
    // A heal above 0 comes only from the branch with a positive, finite rate, so the division has
    // no zero divisor.
    if (heal > 0.0f) {
        const float mp = status.CurrentStatus.Mp - heal / skill.RateConversion;
        status.CurrentStatus.Mp = mp > 0.0f ? mp : 0.0f;  // also NaN
        world.SetComponent(hero, status);
    }
}

}  // namespace Vantor::Skill
