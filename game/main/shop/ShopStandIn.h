#pragma once
// ShopStandIn: what the shop asks of the missions until they exist; each call logs.
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Shop {

class ShopStandIn {
public:
    using Progress = std::vector<std::pair<std::string, int>>;  // mission name, amount

    // Adds the amounts to the missions' progress.
    static void IncreaseMissionProgress(const Progress& progress);
};

}  // namespace Vantor::Shop
