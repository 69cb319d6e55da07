#pragma once
// SkillBuffer: one skill an entity owns and its 0-based level; one element per skill, in the order the
// skills were first granted. Only the granting code writes it.
#include "game/gameplay/skill/TypeSkill.h"

namespace Vantor::Skill {

struct SkillBuffer {
    static constexpr int BUFFER_CAPACITY = 8;
    Skill::TypeSkill TypeSkill = Skill::TypeSkill::SkillMultiDirectionArrow;
    int Level = 0;

    bool operator==(const SkillBuffer&) const = default;
};

}  // namespace Vantor::Skill
