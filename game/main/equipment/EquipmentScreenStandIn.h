#pragma once
// EquipmentScreenStandIn: what the equipment screen asks of the merge screen until it exists: the merge button
// opens the merge stand-in through the tab bar.

namespace Vantor::Equipment {

class EquipmentScreenStandIn {
public:
    // The tab bar opens the merge screen (closing this one).
    static void OpenMerge();
};

}  // namespace Vantor::Equipment
