#pragma once
// SkillRecordTypes: which record type each skill's levels hold, fixed in code, and the way back from a record
// type to its first skill (SkillPropertyInfo gives SkillIncreaseHp; a type of no skill gives skill 0).
#include <array>
#include <cstddef>
#include <typeindex>
#include <variant>

#include "engine/core/Json.h"
#include "game/gameplay/skill/ISkillInfo.h"
#include "game/gameplay/skill/TypeSkill.h"

namespace Vantor::Skill {

class SkillRecordTypes {
public:
    // Position of the skill's record type among the ISkillInfo alternatives. Throws std::out_of_range for a
    // value that is no skill.
    static size_t IndexOf(TypeSkill typeSkill);
    // The skill's record type. Throws std::out_of_range for a value that is no skill.
    static std::type_index TypeOf(TypeSkill typeSkill);
    // The first skill, in skill order, whose record type is T; skill 0 when there is none.
    template <typename T>
    static TypeSkill FirstSkillOf() {
        return FirstSkillOf(std::type_index(typeid(T)));
    }
    static TypeSkill FirstSkillOf(std::type_index type);
    // A record of the skill's type read from JSON (missing fields at their defaults). Throws for a value
    // that is no skill or a record that does not parse.
    static ISkillInfo Read(TypeSkill typeSkill, const Engine::Json::Value& json);
};

}  // namespace Vantor::Skill
