/*
 * Converts a skill definition to and from JSON and picks a level's card text. The skill's type
 * decides how its level records are read, so it has to be known before the records are touched.
 */
#include "game/gameplay/skill/SkillData.h"

#include "game/gameplay/skill/SkillRecordTypes.h"

namespace Vantor::Skill {

std::string SkillData::GetDescription(int level) const {
    // Without records GetMaxLevel is -1, so even level 0 gets the invalid text.
    if (level < 0 || level > GetMaxLevel()) return "[Invalid skill level]";
    return Skill::GetDescription(SkillInfos[static_cast<size_t>(level)]);
}

void to_json(Engine::Json::Value& j, const SkillData& data) {
    j = Engine::Json::Value::object();
    j["Name"] = data.Name;
    j["Icon"] = data.Icon;
    j["LevelUnlock"] = data.LevelUnlock;
    j["TypeSkill"] = data.TypeSkill;
    j["TypeOwnerSkill"] = data.TypeOwnerSkill;
    auto& infos = j["SkillInfos"] = Engine::Json::Value::array();
    // Each record is written as its plain fields with no mark of its type; reading back relies on
    // TypeSkill alone.
    for (const auto& info : data.SkillInfos)
        std::visit([&](const auto& record) { infos.push_back(Engine::Json::Value(record)); }, info);
}

void from_json(const Engine::Json::Value& j, SkillData& data) {
    if (!j.is_object()) throw std::invalid_argument("a skill expects an object");
    Engine::Json::ReadField(j, "Name", data.Name);
    Engine::Json::ReadField(j, "Icon", data.Icon);
    Engine::Json::ReadField(j, "LevelUnlock", data.LevelUnlock);
    Engine::Json::ReadField(j, "TypeSkill", data.TypeSkill);
    Engine::Json::ReadField(j, "TypeOwnerSkill", data.TypeOwnerSkill);
    auto infos = j.find("SkillInfos");
    // A missing or null list leaves the records already in `data` as they are.
    if (infos == j.end() || infos->is_null()) return;
    if (!infos->is_array()) throw std::invalid_argument("SkillInfos expects an array");
    // A value that is no skill keeps no records; the table's check reports it.
    if (!IsTypeSkill(static_cast<int>(data.TypeSkill))) return;
    // Clearing first makes a present list replace the old records instead of adding to them.
    data.SkillInfos.clear();
    for (const auto& record : *infos)
        data.SkillInfos.push_back(SkillRecordTypes::Read(data.TypeSkill, record));
}

}  // namespace Vantor::Skill
