#pragma once
// GameResourcesData: the resource table asset: the resource templates, the experience needed to leave each
// level and the energy recovery ceiling by level.
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/core/mn/GameResourceInfo.h"
#include "game/core/scripts/KeyValuePairExtension.h"

namespace Core::GameResources {

class GameResourcesData {
public:
    // The value of LEVEL past the end of ExpUpgradeLevels: no experience reaches it.
    static constexpr int UNREACHABLE_LEVEL_EXP = 2147483647;

    std::vector<GameResourceInfo> GameResourceInfos;
    std::vector<int> ExpUpgradeLevels;  // experience needed to leave level i, at index i
    // Key: a level; Value: the energy recovery ceiling from that level on.
    std::vector<Core::Extension::KeyValuePairExtension<int, int>> LevelChangeMaxRecoveryEnergies;

    virtual ~GameResourcesData() = default;

    // ExpUpgradeLevels[level], or UNREACHABLE_LEVEL_EXP past the end (and below 0).
    virtual int GetExpUpgradeLevels(int level) const;
    // The Value of the last row in list order whose Key <= level. When no row qualifies, the row with the
    // lowest Key (the first of them in the list); 0 for an empty list.
    virtual int GetMaxRecoveryEnergies(int level) const;
};
VANTOR_JSON(GameResourcesData, GameResourceInfos, ExpUpgradeLevels, LevelChangeMaxRecoveryEnergies)

// Every template has a key of its own.
void Validate(const GameResourcesData& data, Engine::ValidationReport& report);

}  // namespace Core::GameResources
