#pragma once
// RuneFeedsStandIn: where the rune state reports to the missions, the new-rune dot and the rarity statistic
// until those exist; each call only logs what it would pass on.
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Rune {

class RuneFeedsStandIn {
public:
    using Progress = std::vector<std::pair<std::string, int>>;  // mission name, value

    // Adds the given values to mission progresses.
    static void IncreaseMissionProgress(const Progress& progress);
    // Raises or clears a notification dot by its name ("NewRune").
    static void SetNotification(const std::string& name, bool isOn);
    // Recounts the player's rarity statistic from the equipped gear.
    static void UpdateTotalRarity();
};

}  // namespace Vantor::Rune
