#pragma once
// RuneFeedsStandIn: where the rune state reports to the missions and the rarity statistic until those
// exist; each call only logs what it would pass on.
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Rune {

class RuneFeedsStandIn {
public:
    using Progress = std::vector<std::pair<std::string, int>>;  // mission name, value

    // Adds the given values to mission progresses.
    static void IncreaseMissionProgress(const Progress& progress);
    // Recounts the player's rarity statistic from the equipped gear.
    static void UpdateTotalRarity();
};

}  // namespace Vantor::Rune
