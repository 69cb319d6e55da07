#pragma once
// PickupDataSO: the pickup table (data/pickups.json). A pickup entity keeps its entry's position here.
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/gameplay/pickup/PickupData.h"

namespace Vantor::Pickup {

struct PickupDataSO {
    std::vector<PickupData> PickupDatas;

    // Position of the entry with this Id; -1 when absent.
    int GetIndex(std::string_view id) const;
    // The entry at `index`. Throws std::out_of_range outside the list.
    const PickupData& GetPickupData(int index) const;
};
VANTOR_JSON(PickupDataSO, PickupDatas)

void Validate(const PickupDataSO& table, Engine::ValidationReport& report);

}  // namespace Vantor::Pickup
