#pragma once
// UIItemDetail: the detail popup of one item: name, rarity, description, its slot look and a line per stat
// spread over the property columns, tinted by rarity.
#include "engine/ui/Text.h"
#include "game/inventory/data/Item.h"
#include "game/main/base/UIBaseDetail.h"
#include "game/main/equipment/UIItemEquipmentControl.h"

namespace Vantor::Equipment {

class UIItemDetail : public MainBase::UIBaseDetail<Inventory::Data::Item> {
public:
    Engine::Ref<UIItemEquipmentControl> UIItemEquipmentControlRef;
    Engine::Ref<Engine::Text> TxtDescription;

    // The item last shown.
    const Inventory::Data::Item& Shown() const { return _shown; }

protected:
    void SetUp(const Inventory::Data::Item& item) override;

private:
    Inventory::Data::Item _shown;
};

}  // namespace Vantor::Equipment
