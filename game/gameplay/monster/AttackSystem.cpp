#include "game/gameplay/monster/AttackSystem.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Vantor::Monster {

DameInfo AttackSystem::GetFinalDame(const GamePlay::StatusInfo& attack, const GamePlay::StatusInfo& target,
                                    float percentDame, float randomValue) {
    float damage = attack.Damage * percentDame;
    float defense = target.Defense * (1.0f - attack.ArmorPenetration);
    // A negative defence (or one that is not a number) never raises the damage.
    float reduction = defense >= 0.0f ? 100.0f / (defense + 100.0f) : 1.0f;
    DameInfo info;
    if (randomValue < target.Blocking) {
        info.IsBlock = true;
        return info;
    }
    info.Dame = damage * (1.0f + attack.DamageBonus) * reduction;
    if (randomValue < attack.CriticalChance) {
        info.Dame *= attack.CriticalDamage + 1.5f;
        info.IsCritical = true;
    }
    info.Heal = info.Dame * attack.LifeSteal;
    return info;
}

DameInfo AttackSystem::GetFinalDame(const GamePlay::StatusInfo& attack, const GamePlay::StatusInfo& target,
                                    float percentDame) {
    return GetFinalDame(attack, target, percentDame, Engine::Random::Value());
}

}  // namespace Vantor::Monster
