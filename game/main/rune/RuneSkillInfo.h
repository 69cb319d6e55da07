#pragma once
// RuneSkillInfo: the skill levels a skill rune carries, in authored order, one entry per skill.
#include <utility>
#include <vector>

#include "game/gameplay/skill/TypeSkill.h"
#include "game/main/rune/IRuneInfo.h"

namespace Vantor::Rune {

class RuneSkillInfo : public IRuneInfo {
public:
    std::vector<std::pair<Skill::TypeSkill, int>> Skills;
};

}  // namespace Vantor::Rune
