#pragma once
// EquipmentScreenStandIn: what the equipment screen asks of the hub's tab bar until it exists; the call logs.

namespace Vantor::Equipment {

class EquipmentScreenStandIn {
public:
    // The tab bar opens the merge screen (closing this one).
    static void OpenMerge();
};

}  // namespace Vantor::Equipment
