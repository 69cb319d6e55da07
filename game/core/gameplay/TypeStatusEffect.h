#pragma once
// Which current stat a status effect changes.
namespace Core::GamePlay {

enum class TypeStatusEffect {
    AdjustAttackDamage = 0,
    AdjustAttackSpeed = 1,
    AdjustCriticalChance = 2,
    AdjustCriticalDamage = 3,
    AdjustMomentSpeed = 4,
    AdjustDef = 5,
    AdjustRegenerationHp = 6,
    AdjustRegenerationMp = 7,
};

}  // namespace Core::GamePlay
