#include "game/main/equipment/UIItemEquipment.h"

#include "engine/core/Log.h"
#include "game/inventory/ItemCollection.h"

namespace Vantor::Equipment {

void UIItemEquipment::SetUp(const Inventory::Data::Item& item) {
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

namespace {

void ShowIcon(Engine::Image* image, const std::string& cell) {
    if (!image) return;
    image->Sprite = cell.empty() ? std::string() : std::string(UIItemEquipment::ICON_ATLAS);
    image->Cell = cell;
}

}  // namespace

void UIItemEquipment::SetMystery(const std::string& spriteItem, const std::string& spriteType) {
    ShowIcon(ImgItemIcon.Get(), spriteItem);
    ShowIcon(ImgTypeIcon.Get(), spriteType);
}

}  // namespace Vantor::Equipment
