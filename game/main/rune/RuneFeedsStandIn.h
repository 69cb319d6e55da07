#pragma once
// RuneFeedsStandIn: where the rune state reports to the missions until they exist; the call only logs what
// it would pass on.
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Rune {

class RuneFeedsStandIn {
public:
    using Progress = std::vector<std::pair<std::string, int>>;  // mission name, value

    // Adds the given values to mission progresses.
    static void IncreaseMissionProgress(const Progress& progress);
};

}  // namespace Vantor::Rune
