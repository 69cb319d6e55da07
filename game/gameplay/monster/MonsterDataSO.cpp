/*
 * Answers lookups and kill rewards from the monster table, and runs the per-entry load steps over
 * it. Prepare has to precede Validate, which compares frame layouts with the cells Prepare fills
 * in.
 */
#include "game/gameplay/monster/MonsterDataSO.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "game/gameplay/base/Rounding.h"

namespace Vantor::Monster {

int MonsterDataSO::GetMonsterExpDrop(int monsterLevel) const {
    // The + 1 makes level 0 pay the plain base. With the default coefficients that is 4, and level
    // 31 pays 4 * 32^0.2 = 8.
    float value = _baseExpDrop * std::pow(static_cast<float>(monsterLevel + 1), _expPowerDrop);
    return GamePlay::RoundHalfToEven(value);
}

int MonsterDataSO::GetMonsterGoldDrop(int monsterLevel) const {
    // With the defaults, level 31 gives 5 * 32^0.3, about 14.14, rounded to 14.
    float value = _baseGoldDrop * std::pow(static_cast<float>(monsterLevel + 1), _goldPowerDrop);
    return GamePlay::RoundHalfToEven(value);
}

float MonsterDataSO::GetMonsterRewardExpDrop(int monsterLevel) const {
    return _baseRewardExpDrop * std::pow(static_cast<float>(monsterLevel), _baseRewardExpPowerDrop);
}

int MonsterDataSO::GetIndexGolemData() const {
    return IndexOf(GolemData);
}

int MonsterDataSO::IndexOf(std::string_view id) const {
    // An entry whose Id was left empty can therefore not be found by an empty name.
    if (id.empty()) return -1;
    // A linear scan in which the first match wins; Validate reports repeated Ids.
    for (size_t i = 0; i < MonstersData.size(); ++i)
        if (MonstersData[i].Id == id) return static_cast<int>(i);
    return -1;
}

const MonsterData& MonsterDataSO::GetMonsterData(int index) const {
    // The sign is tested before the cast, which would turn -1 from IndexOf into a huge position.
    if (index < 0 || static_cast<size_t>(index) >= MonstersData.size())
        throw std::out_of_range("no monster at index " + std::to_string(index));
    return MonstersData[static_cast<size_t>(index)];
}

void MonsterDataSO::SetDropCoefficients(float baseExp, float expPower, float baseRewardExp,
                                        float rewardExpPower, float baseGold, float goldPower) {
    _baseExpDrop = baseExp;
    _expPowerDrop = expPower;
    _baseRewardExpDrop = baseRewardExp;
    _baseRewardExpPowerDrop = rewardExpPower;
    _baseGoldDrop = baseGold;
    _goldPowerDrop = goldPower;
}

void Prepare(MonsterDataSO& table, Engine::ValidationReport& report) {
    for (size_t i = 0; i < table.MonstersData.size(); ++i)
        ResolveAtlas(table.MonstersData[i], fmt::format("MonstersData[{}]", i), report);
}

void Validate(const MonsterDataSO& table, Engine::ValidationReport& report) {
    std::set<std::string> ids;
    for (size_t i = 0; i < table.MonstersData.size(); ++i) {
        const auto& entry = table.MonstersData[i];
        std::string field = fmt::format("MonstersData[{}]", i);
        ValidateEntry(entry, field, report);
        // Empty Ids are left out because ValidateEntry has already reported them.
        if (!entry.Id.empty() && !ids.insert(entry.Id).second)
            report.Error(field + ".Id", "\"{}\" is used by an earlier entry", entry.Id);
    }
    // An empty name gets its own message, and the lookup is tried only for a name that is there.
    if (table.GolemData.empty())
        report.Error("GolemData", "names no monster");
    else if (table.GetIndexGolemData() < 0)
        report.Error("GolemData", "no monster \"{}\" in MonstersData", table.GolemData);
}

}  // namespace Vantor::Monster
