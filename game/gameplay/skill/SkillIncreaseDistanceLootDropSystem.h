#pragma once
// SkillIncreaseDistanceLootDropSystem: the passive loot-distance skill, applied at each grant (no per-frame
// work): the match's loot collect distance moves to the total of the new level, one level at a time.
namespace Vantor::Skill {

class SkillIncreaseDistanceLootDropSystem {
public:
    // From level lastLevel (-1: not owned) to currentLevel.
    static void UpdateDistanceLootDrop(int lastLevel, int currentLevel);
};

}  // namespace Vantor::Skill
