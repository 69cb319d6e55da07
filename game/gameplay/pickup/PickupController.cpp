#include "game/gameplay/pickup/PickupController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/pickup/PickupSystem.h"

namespace Vantor::Pickup {

void PickupController::SpawnPickup() {
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_pickupDataSo) return;
    auto id = GamePlay::GamePlayController::CurrentPickupData();
    if (!id) return;
    int index = instance->_pickupDataSo->GetIndex(*id);
    if (index < 0) {
        Engine::Log::Error("Pickup \"{}\" is not in the pickup table", *id);
        return;
    }
    PickupSystem::SpawnPickup(index, instance->_pickupDataSo->GetPickupData(index).TypePrefab);
}

const PickupData& PickupController::GetPickupData(int index) {
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_pickupDataSo)
        throw std::out_of_range("no pickup table in the scene");
    return instance->_pickupDataSo->GetPickupData(index);
}

}  // namespace Vantor::Pickup
