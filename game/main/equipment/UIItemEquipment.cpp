/*
 * Looks up an item's picture and type picture in the catalogue and writes both names to the slot's
 * images, with SetMystery as the shared last step.
 */
#include "game/main/equipment/UIItemEquipment.h"

#include "engine/core/Log.h"
#include "game/inventory/ItemCollection.h"

namespace Vantor::Equipment {

void UIItemEquipment::SetUp(const Inventory::Data::Item& item) {
    // Both names start empty and are written regardless, so a failed lookup clears the picture of
    // an earlier item.
    std::string icon, type;
    if (const auto& catalogue = Inventory::ItemCollection::Instance()) {
        if (const Inventory::IconRecord* record = catalogue->GetItemIcon(item)) icon = record->Sprite;
        try {
            type = catalogue->GetIconType(item);
        } catch (const std::exception& e) {
            Engine::Log::Warning("Item {} shows no type icon: {}", item.Id, e.what());
        }
    }
    SetMystery(icon, type);
}

void UIItemEquipment::SetMystery(const std::string& spriteItem, const std::string& spriteType) {
    if (Engine::Image* image = ImgItemIcon.Get()) image->Sprite = spriteItem;
    if (Engine::Image* image = ImgTypeIcon.Get()) image->Sprite = spriteType;
}

}  // namespace Vantor::Equipment
