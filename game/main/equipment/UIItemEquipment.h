#pragma once
// UIItemEquipment: the icon of an item in a slot: the item's picture and its type's picture.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/inventory/data/Item.h"

namespace Vantor::Equipment {

class UIItemEquipment : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> ImgItemIcon;
    Engine::Ref<Engine::Image> ImgTypeIcon;

    // The catalogue's icon of the item and of its type (no picture where the catalogue has none).
    void SetUp(const Inventory::Data::Item& item);
    void SetMystery(const std::string& spriteItem, const std::string& spriteType);
};

}  // namespace Vantor::Equipment
