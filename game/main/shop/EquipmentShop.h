#pragma once
// EquipmentShop: one of today's random item offers and whether it was bought; stored in the
// "EQUIPMENTS_RANDOM_SHOP" record.
#include "engine/core/Json.h"
#include "game/inventory/data/Item.h"

namespace Vantor::Shop {

struct EquipmentShop {
    Inventory::Data::Item Item;
    bool IsBought = false;
};
VANTOR_JSON(EquipmentShop, Item, IsBought)

}  // namespace Vantor::Shop
