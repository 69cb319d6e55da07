#pragma once
// UIEquipmentInventory: the equipment inventory grid, rows of item slots.
#include "game/inventory/data/Item.h"
#include "game/main/base/UIInventory.h"
#include "game/main/equipment/UICellEquipmentInventory.h"
#include "game/main/equipment/UIItemEquipmentControl.h"

namespace Vantor::Equipment {

class UIEquipmentInventory
    : public MainBase::UIInventory<Inventory::Data::Item, UIItemEquipmentControl, UICellEquipmentInventory> {};

}  // namespace Vantor::Equipment
