#pragma once
// EquipmentFeedsStandIn: where the equipment state reports to the rarity statistic until it exists; the call
// only logs.
namespace Vantor::Equipment {

class EquipmentFeedsStandIn {
public:
    // Recounts the player's rarity statistic from the equipped items.
    static void UpdateTotalRarity();
};

}  // namespace Vantor::Equipment
