#pragma once
// SkillKillDriveSystem: the hero's kill drive, with no per-frame work: each monster kill adds a share of the
// hero's base damage to its current and max damage for the rest of the match.
namespace Vantor::Skill {

class SkillKillDriveSystem {
public:
    // Called by the death handling with the monster kills of one update (count > 0).
    static void IncreasePlayerDame(int count);
};

}  // namespace Vantor::Skill
