/*
 * Looks skills up in the table by scanning its rows, and checks the table's content for the load
 * hook. Problems that make the data wrong go into the validation report, where they add up so one
 * pass can show several; combinations that merely play badly go to the log as warnings. The same
 * lookups serve the check of the skill lists that creatures start with.
 */
#include "game/gameplay/skill/SkillDataSO.h"

#include <array>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/gameplay/monster/MonsterAtlas.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::Skill {

using GamePlay::TypeCreature;

// The result holds full copies, level records included, so changing it does not touch the table.
std::vector<SkillData> SkillDataSO::GetSkillDatas() const {
    std::vector<SkillData> out;
    out.reserve(SkillDatas.size());
    for (const auto& row : SkillDatas) out.push_back(row.Value);
    return out;
}

std::vector<SkillData> SkillDataSO::GetSkillDatas(TypeCreature typeCreature) const {
    std::vector<SkillData> out;
    // One shared flag is enough: a skill owned by Monster and Player is returned for either of
    // them.
    for (const auto& row : SkillDatas)
        if (GamePlay::HasAny(row.Value.TypeOwnerSkill, typeCreature)) out.push_back(row.Value);
    return out;
}

// The reference points into SkillDatas and holds only while that vector is unchanged. The row's
// key is compared, not the TypeSkill inside its value, and with a duplicate key the first row
// wins.
const SkillData& SkillDataSO::GetSkillData(Skill::TypeSkill typeSkill) const {
    for (const auto& row : SkillDatas)
        if (row.Key == typeSkill) return row.Value;
    throw std::out_of_range("no " + Name(typeSkill) + " in the skill table");
}

bool SkillDataSO::HasSkillData(Skill::TypeSkill typeSkill) const {
    for (const auto& row : SkillDatas)
        if (row.Key == typeSkill) return true;
    return false;
}

void SkillDataSO::CheckOwnedSkills(const std::vector<Monster::MonsterSkill>& skills, TypeCreature owner,
                                   std::string_view field, Engine::ValidationReport& report) const {
    for (size_t i = 0; i < skills.size(); ++i) {
        std::string at = fmt::format("{}[{}]", field, i);
        // The number needs no range check here: it is only compared with the table's keys, and one
        // without a row ends as the error below.
        auto type = static_cast<Skill::TypeSkill>(skills[i].TypeSkill);
        if (!HasSkillData(type)) {
            report.Error(at + ".TypeSkill", "no skill {} in the skill table", skills[i].TypeSkill);
            continue;
        }
        const SkillData& data = GetSkillData(type);
        // Levels are 0-based, so with five records level 4 passes and level 5 is an error.
        if (skills[i].Level > data.GetMaxLevel())
            report.Error(at + ".Level", "{} has levels 0 to {}, got {}", Name(type), data.GetMaxLevel(),
                         skills[i].Level);
        if (!GamePlay::HasAny(data.TypeOwnerSkill, owner))
            Engine::Log::Warning("{}: {}.TypeSkill: {} may not be owned by a {}; it is not granted",
                                 report.File(), at, Name(type),
                                 owner == TypeCreature::Player ? "Player" : "Monster");
    }
}

namespace {

bool Owns(const SkillData& data, TypeCreature kind) {
    return GamePlay::HasAny(data.TypeOwnerSkill, kind);
}

// Owner combinations that load but that the battle's mechanics cannot serve.
void WarnOwners(const SkillData& data, const std::string& at, const Engine::ValidationReport& report) {
    // Only the report's file name is used, so nothing in this function can add an error to it.
    auto warn = [&](std::string_view problem) {
        Engine::Log::Warning("{}: {}.TypeOwnerSkill: {}", report.File(), at, problem);
    };
    switch (data.TypeSkill) {
        case TypeSkill::SkillSummonGolem:
            if (Owns(data, TypeCreature::Monster)) warn("a monster's golem would fight for the hero's side");
            break;
        case TypeSkill::SkillPrison:
            if (Owns(data, TypeCreature::Player)) warn("the prison only ever flies at the hero");
            break;
        case TypeSkill::SkillIncreaseDistanceLootDrop:
        case TypeSkill::SkillIncreaseGoldBonus:
            if (Owns(data, TypeCreature::Monster))
                warn("a monster's loot or gold skill raises the hero's match values");
            break;
        case TypeSkill::SkillSummonPet: {
            int flags = static_cast<int>(data.TypeOwnerSkill);
            // Clearing the lowest set bit leaves something only when two or more flags are set: 3
            // & 2 is 2 and warns, 4 & 3 is 0 and does not.
            if (flags & (flags - 1)) warn("the gravestones and their pets serve one owner only");
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Runs row by row first, then over the table as a whole, since missing skills and the golem's
// needs show only once every row has been seen.
void Validate(const SkillDataSO& table, Engine::ValidationReport& report) {
    std::set<int> seen;
    for (size_t i = 0; i < table.SkillDatas.size(); ++i) {
        const auto& [key, data] = table.SkillDatas[i];
        std::string at = fmt::format("SkillDatas[{}]", i);
        int value = static_cast<int>(key);
        if (!IsTypeSkill(value)) {
            report.Error(at + ".Key", "{} is no skill", value);
            // The later checks name the skill by its key, so a row with an unknown key is left out
            // of them and does not count as seen.
            continue;
        }
        // insert reports false for a value already in the set. The repeated row still goes through
        // the remaining checks.
        if (!seen.insert(value).second) report.Error(at + ".Key", "{} is listed twice", Name(key));
        // The records were read as the type that belongs to the value's TypeSkill, so a mismatch
        // means they may have the wrong shape for the key.
        if (data.TypeSkill != key)
            report.Error(at + ".Value.TypeSkill", "{} does not match the key {}", Name(data.TypeSkill),
                         Name(key));
        if (data.Name.empty()) report.Error(at + ".Value.Name", "is empty");
        // Only a definite false from the atlas is an error; an empty optional, which gives no
        // answer, compares unequal and passes.
        if (data.Icon.empty())
            report.Error(at + ".Value.Icon", "is empty");
        else if (Monster::MonsterAtlas::HasCell("icons", data.Icon) == std::optional<bool>(false))
            report.Error(at + ".Value.Icon", "no cell \"{}\" in the icons atlas", data.Icon);
        if (data.LevelUnlock < 0)
            report.Error(at + ".Value.LevelUnlock", "must not be negative, got {}", data.LevelUnlock);
        int owner = static_cast<int>(data.TypeOwnerSkill);
        // The first test rejects no owner and negative numbers, the second any bit outside All. So
        // 3 (Monster and Player) passes, while 0 fails.
        if (owner <= 0 || (owner & ~static_cast<int>(TypeCreature::All)) != 0)
            report.Error(at + ".Value.TypeOwnerSkill",
                         "must be Monster (1), Player (2), Pet (4) or a sum of them, got {}", owner);
        if (data.SkillInfos.empty()) report.Error(at + ".Value.SkillInfos", "has no level");
        if (SkillMN::IsPropertySkill(key)) {
            // The key fixes which stat a property skill raises, and every level must name that
            // same stat. A record of another type gives a null pointer and is passed over.
            auto stat = SkillMN::GetPropertyId(key);
            for (size_t l = 0; l < data.SkillInfos.size(); ++l) {
                const auto* record = std::get_if<SkillPropertyInfo>(&data.SkillInfos[l]);
                if (record && record->PropertyId != stat)
                    report.Error(fmt::format("{}.Value.SkillInfos[{}].PropertyId", at, l),
                                 "must be {} for {}", Inventory::Enums::Name(stat), Name(key));
            }
        }
        WarnOwners(data, at + ".Value", report);
    }
    // Relies on the skill values running without gaps from 0 to SKILL_COUNT - 1.
    for (int s = 0; s < SKILL_COUNT; ++s)
        if (!seen.count(s)) report.Error("SkillDatas", "{} is missing", Name(static_cast<TypeSkill>(s)));

    // The golem takes over its owner's iron bastion through a monster-side grant.
    if (table.HasSkillData(TypeSkill::SkillSummonGolem)) {
        const auto& golem = table.GetSkillData(TypeSkill::SkillSummonGolem);
        bool inherits = false;
        // One level with the flag set is enough to require the bastion to be open to monsters.
        for (const auto& info : golem.SkillInfos)
            if (const auto* record = std::get_if<SkillSummonGolemComponent>(&info))
                inherits |= record->HaveSomePlayerSkill;
        // The missing-row test must come first: GetSkillData throws for a skill without a row, and
        // the || skips it then.
        if (inherits && (!table.HasSkillData(TypeSkill::SkillIronBastion) ||
                         !Owns(table.GetSkillData(TypeSkill::SkillIronBastion), TypeCreature::Monster)))
            report.Error("SkillDatas", "the golem inherits SkillIronBastion, which monsters may not own");
    }
}

}  // namespace Vantor::Skill
