#pragma once
// SkillDataSO: the table of all skills (data/skills.json), keyed by TypeSkill in authored order. Read-only
// at run time; SkillMN holds the scene's one.
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/core/scripts/KeyValuePairExtension.h"
#include "game/gameplay/monster/MonsterData.h"
#include "game/gameplay/skill/SkillData.h"
#include "game/gameplay/skill/SkillRecordTypes.h"

namespace Vantor::Skill {

class SkillDataSO {
public:
    std::vector<Core::Extension::KeyValuePairExtension<Skill::TypeSkill, SkillData>> SkillDatas;

    // Every skill, in table order.
    std::vector<SkillData> GetSkillDatas() const;
    // The skills whose owner flags share a flag with `typeCreature`, in table order.
    std::vector<SkillData> GetSkillDatas(GamePlay::TypeCreature typeCreature) const;
    // The entry of `typeSkill`. Throws std::out_of_range when the table has none.
    const SkillData& GetSkillData(Skill::TypeSkill typeSkill) const;
    // Whether the table has an entry for `typeSkill`.
    bool HasSkillData(Skill::TypeSkill typeSkill) const;
    // Checks a list of skills that `owner` starts with (0-based levels), reported under `field`: a skill
    // the table lacks or a level past its last one is an error; a skill `owner` may not own, which
    // granting refuses, is a warning.
    void CheckOwnedSkills(const std::vector<Monster::MonsterSkill>& skills, GamePlay::TypeCreature owner,
                          std::string_view field, Engine::ValidationReport& report) const;
    template <typename T>
    T GetSkillInfo(Skill::TypeSkill typeSkill, int level) const {
        return GetSkillData(typeSkill).GetSkillInfo<T>(level);
    }
    // The skill found from the record type (for the records that belong to one skill).
    template <typename T>
    T GetSkillInfo(int level) const {
        return GetSkillInfo<T>(SkillRecordTypes::FirstSkillOf<T>(), level);
    }
};
VANTOR_JSON(SkillDataSO, SkillDatas)

// Load hook: entries, levels, owner flags and the golem's inheritance are checked; owner combinations the
// battle cannot serve are logged as warnings.
void Validate(const SkillDataSO& table, Engine::ValidationReport& report);

}  // namespace Vantor::Skill
