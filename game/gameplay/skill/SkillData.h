#pragma once
// SkillData: the definition of one skill: card name and icon, the hero level it needs, which kinds may own
// it and one record per level (level 0 first, each of the skill's record type).
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Json.h"
#include "game/gameplay/base/TypeCreatureFlags.h"
#include "game/gameplay/skill/ISkillInfo.h"
#include "game/gameplay/skill/TypeSkill.h"

namespace Vantor::Skill {

class SkillData {
public:
    std::string Name;
    std::string Icon;     // cell of the "icons" atlas
    int LevelUnlock = 0;  // the hero's battle level must be above this before the skill is offered
    Skill::TypeSkill TypeSkill = Skill::TypeSkill::SkillMultiDirectionArrow;
    GamePlay::TypeCreature TypeOwnerSkill = GamePlay::TypeCreature::None;  // kinds that may own it
    std::vector<ISkillInfo> SkillInfos;

    // Last 0-based level: the record count - 1 (-1 without records).
    int GetMaxLevel() const { return static_cast<int>(SkillInfos.size()) - 1; }
    // The level's card text; "[Invalid skill level]" outside 0..GetMaxLevel.
    std::string GetDescription(int level) const;
    // A copy of the record at `level`. Throws std::out_of_range outside the records and std::bad_cast when
    // the record is of another type.
    template <typename T>
    T GetSkillInfo(int level) const {
        if (level < 0 || level > GetMaxLevel())
            throw std::out_of_range(Skill::Name(TypeSkill) + " has no level " + std::to_string(level));
        const T* record = std::get_if<T>(&SkillInfos[static_cast<size_t>(level)]);
        if (!record) throw std::bad_cast();
        return *record;
    }
};

// Records are read as the record type of the data's TypeSkill.
void to_json(Engine::Json::Value& j, const SkillData& data);
void from_json(const Engine::Json::Value& j, SkillData& data);

}  // namespace Vantor::Skill
