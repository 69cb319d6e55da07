#pragma once
// SkillIncreaseGoldBonusSystem: the passive gold skill, applied at each grant (no per-frame work): the
// match's gold bonus moves to the total of the new level, one level at a time.
namespace Vantor::Skill {

class SkillIncreaseGoldBonusSystem {
public:
    // From level lastLevel (-1: not owned) to currentLevel.
    static void UpdateGoldBonus(int lastLevel, int currentLevel);
};

}  // namespace Vantor::Skill
