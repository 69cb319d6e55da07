/*
 * Checks stat blocks by walking lists that pair a field name with its member pointer, so one loop
 * per rule tests the values and names the offender. The list a stat is in decides its rule and
 * severity: errors for negative values in the first, warnings in the others. The loops do not stop
 * at a finding, so one pass reports all the failing stats they cover.
 */
#include "game/gameplay/base/StatusInfoData.h"

#include <utility>

namespace Vantor::GamePlay {

namespace {

using Field = float StatusInfo::*;

// CriticalDamage stands here and not in CHANCES: it is a fraction too, but values above 1 pass.
constexpr std::pair<const char*, Field> NOT_NEGATIVE[] = {
    {"Damage", &StatusInfo::Damage},
    {"Range", &StatusInfo::Range},
    {"CriticalDamage", &StatusInfo::CriticalDamage},
    {"Mp", &StatusInfo::Mp},
    {"Defense", &StatusInfo::Defense},
};

constexpr std::pair<const char*, Field> CHANCES[] = {
    {"CriticalChance", &StatusInfo::CriticalChance},
    {"Blocking", &StatusInfo::Blocking},
    {"Resistance", &StatusInfo::Resistance},
    {"LifeSteal", &StatusInfo::LifeSteal},
    {"ArmorPenetration", &StatusInfo::ArmorPenetration},
    {"SkillCooldownReduction", &StatusInfo::SkillCooldownReduction},
};

constexpr std::pair<const char*, Field> REGENERATION[] = {
    {"RegenerationHp", &StatusInfo::RegenerationHp},
    {"RegenerationMp", &StatusInfo::RegenerationMp},
};

}  // namespace

// With field "Status", a Damage of -5 is reported as an error under "Status.Damage".
void ValidateStatusData(const StatusInfo& status, const std::string& field,
                        Engine::ValidationReport& report) {
    for (const auto& [name, stat] : NOT_NEGATIVE) {
        if (status.*stat < 0) report.Error(field + "." + name, "must not be negative, got {}", status.*stat);
    }
    for (const auto& [name, stat] : CHANCES) {
        // Both ends are accepted; 25 written for 25 % is reported, 0.25 is not.
        if (status.*stat < 0 || status.*stat > 1)
            report.Warning(field + "." + name, "is a fraction, usually 0 to 1, got {}", status.*stat);
    }
    for (const auto& [name, stat] : REGENERATION) {
        if (status.*stat < 0)
            report.Warning(field + "." + name, "is negative ({}): the creature loses it over time",
                           status.*stat);
    }
}

void ValidateStatusGrowth(const StatusInfo& growth, const std::string& field,
                          Engine::ValidationReport& report) {
    // Lists all eighteen stats; one added to StatusInfo needs an entry here for its growth to be
    // checked.
    const std::pair<const char*, Field> all[] = {
        {"Damage", &StatusInfo::Damage},
        {"AttackSpeed", &StatusInfo::AttackSpeed},
        {"Range", &StatusInfo::Range},
        {"DamageBonus", &StatusInfo::DamageBonus},
        {"CriticalChance", &StatusInfo::CriticalChance},
        {"CriticalDamage", &StatusInfo::CriticalDamage},
        {"MoveSpeed", &StatusInfo::MoveSpeed},
        {"Hp", &StatusInfo::Hp},
        {"Mp", &StatusInfo::Mp},
        {"Defense", &StatusInfo::Defense},
        {"RegenerationHp", &StatusInfo::RegenerationHp},
        {"RegenerationMp", &StatusInfo::RegenerationMp},
        {"Blocking", &StatusInfo::Blocking},
        {"Resistance", &StatusInfo::Resistance},
        {"LifeSteal", &StatusInfo::LifeSteal},
        {"ArmorPenetration", &StatusInfo::ArmorPenetration},
        {"SkillCooldownReduction", &StatusInfo::SkillCooldownReduction},
        {"Size", &StatusInfo::Size},
    };
    for (const auto& [name, stat] : all) {
        // A growth of 0 passes; -2 gives only a warning, since a falling stat is legal.
        if (growth.*stat < 0)
            report.Warning(field + "." + name, "is negative ({}): the stat shrinks with each level",
                           growth.*stat);
    }
}

}  // namespace Vantor::GamePlay
