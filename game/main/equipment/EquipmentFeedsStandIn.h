#pragma once
// EquipmentFeedsStandIn: where the equipment state reports to the notification dot and the rarity statistic
// until those exist; each call only logs what it would pass on.
#include <string>

namespace Vantor::Equipment {

class EquipmentFeedsStandIn {
public:
    // Raises or clears a notification dot by its name ("NewEquipment").
    static void SetNotification(const std::string& name, bool isOn);
    // Recounts the player's rarity statistic from the equipped items.
    static void UpdateTotalRarity();
};

}  // namespace Vantor::Equipment
