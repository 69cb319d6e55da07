#pragma once
// EquipmentFeedsStandIn: where the equipment state reports to the missions until those exist; each call
// only logs what it would pass on.
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Equipment {

class EquipmentFeedsStandIn {
public:
    using Progress = std::vector<std::pair<std::string, int>>;  // mission name, value

    // Sets mission progresses to the given values.
    static void SetMissionProgress(const Progress& progress);
    // Adds the given values to mission progresses.
    static void IncreaseMissionProgress(const Progress& progress);
};

}  // namespace Vantor::Equipment
