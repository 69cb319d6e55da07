/*
 * Links a cell to one entry of the random item list; the price comes from a separate SetUp call.
 */
#include "game/main/shop/UIItemEquipmentShop.h"

namespace Vantor::Shop {

void UIItemEquipmentShop::SetEquipmentShop(const EquipmentShop& data, int index) {
    EquipmentShopIndex = index;
    if (Equipment::UIItemEquipmentControl* slot = UiItemEquipmentControl.Get()) slot->SetUp(&data.Item);
    SetBought(data.IsBought);
}

}  // namespace Vantor::Shop
