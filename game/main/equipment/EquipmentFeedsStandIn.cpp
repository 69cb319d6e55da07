#include "game/main/equipment/EquipmentFeedsStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Equipment {

void EquipmentFeedsStandIn::SetNotification(const std::string& name, bool isOn) {
    Engine::Log::Info("Stand-in: notification {} {}", name, isOn ? "on" : "off");
}

void EquipmentFeedsStandIn::UpdateTotalRarity() { Engine::Log::Info("Stand-in: update total rarity"); }

}  // namespace Vantor::Equipment
