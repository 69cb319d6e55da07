#pragma once
// UICellEquipmentInventory: a row of the equipment inventory grid, its cells item slots.
#include "game/inventory/data/Item.h"
#include "game/main/base/UICellInventory.h"
#include "game/main/equipment/UIItemEquipmentControl.h"

namespace Vantor::Equipment {

class UICellEquipmentInventory : public MainBase::UICellInventory<UIItemEquipmentControl, Inventory::Data::Item> {
protected:
    void SetElement(UIItemEquipmentControl& component, const Inventory::Data::Item* data, const Action& action) override {
        component.SetUp(data);
        component.OnClick = action;
        component.GetNode().SetActive(true);
    }
};

}  // namespace Vantor::Equipment
