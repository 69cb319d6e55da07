/*
 * Answers level lookups in the resource table with a fallback instead of a failure for levels
 * outside it, and reports templates whose keys are empty or repeated.
 */
#include "game/core/mn/GameResourcesData.h"

#include <set>

namespace Core::GameResources {

int GameResourcesData::GetExpUpgradeLevels(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= ExpUpgradeLevels.size()) return UNREACHABLE_LEVEL_EXP;
    return ExpUpgradeLevels[static_cast<size_t>(level)];
}

int GameResourcesData::GetMaxRecoveryEnergies(int level) const {
    const Core::Extension::KeyValuePairExtension<int, int>* found = nullptr;
    const Core::Extension::KeyValuePairExtension<int, int>* lowest = nullptr;
    for (const auto& row : LevelChangeMaxRecoveryEnergies) {
        // A later match overwrites an earlier one, so rows belong in ascending Key order. With
        // rows (1, 50) and (10, 80), level 12 gives 80 and level 0 gives 50; with the rows
        // swapped, level 12 would give 50.
        if (row.Key <= level) found = &row;
        if (!lowest || row.Key < lowest->Key) lowest = &row;
    }
    if (found) return found->Value;
    return lowest ? lowest->Value : 0;
}

void Validate(const GameResourcesData& data, Engine::ValidationReport& report) {
    std::set<std::string> keys;
    for (size_t i = 0; i < data.GameResourceInfos.size(); ++i) {
        const std::string& key = data.GameResourceInfos[i].Key;
        if (key.empty())
            report.Error(fmt::format("GameResourceInfos[{}].Key", i), "is empty");
        else if (!keys.insert(key).second)
            report.Error(fmt::format("GameResourceInfos[{}].Key", i), "{} is used twice", key);
    }
}

}  // namespace Core::GameResources
