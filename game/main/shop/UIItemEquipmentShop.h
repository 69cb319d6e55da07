#pragma once
// UIItemEquipmentShop: the cell of one of today's random item offers: the offer cell with the item's slot;
// it remembers which entry of the shop's list it shows.
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/shop/EquipmentShop.h"
#include "game/main/shop/UIItemShop.h"

namespace Vantor::Shop {

class UIItemEquipmentShop : public UIItemShop {
public:
    Engine::Ref<Equipment::UIItemEquipmentControl> UiItemEquipmentControl;
    int EquipmentShopIndex = -1;  // index in the shop's list of random item offers

    // Shows the entry's item and its bought overlay.
    void SetEquipmentShop(const EquipmentShop& data, int index);
};

}  // namespace Vantor::Shop
