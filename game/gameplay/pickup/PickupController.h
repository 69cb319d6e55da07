#pragma once
// PickupController: the battle scene's pickup manager: places the stage's pickup when the stage loop asks
// and answers lookups in the pickup table.
#include <memory>

#include "game/core/scripts/Singleton.h"
#include "game/gameplay/pickup/PickupDataSO.h"

namespace Vantor::Pickup {

class PickupController : public Core::DesignPattern::Singleton<PickupController> {
public:
    // Scene setting: the pickup table the maps name their pickups in.
    void SetPickupData(std::shared_ptr<const PickupDataSO> data) { _pickupDataSo = std::move(data); }

    // Called by the stage loop at each stage start: places the stage's pickup, when it has one.
    static void SpawnPickup();
    // The table's entry; throws std::out_of_range outside the table or without a controller.
    static const PickupData& GetPickupData(int index);

private:
    std::shared_ptr<const PickupDataSO> _pickupDataSo;
};

}  // namespace Vantor::Pickup
