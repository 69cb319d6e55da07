/*
 * Fills the item popup from the item's catalogue definition; when that lookup throws, the popup
 * falls back to the bare id and empty texts.
 */
#include "game/main/equipment/UIItemDetail.h"

#include "engine/core/Log.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::Equipment {

void UIItemDetail::SetUp(const Inventory::Data::Item& item) {
    _shown = item;
    const Inventory::Data::ItemParams* params = nullptr;
    try {
        params = &item.Params();
    } catch (const std::exception& e) {
        Engine::Log::Error("Item detail: {}", e.what());
    }
    if (Engine::Text* text = TxtName.Get()) text->Content = params ? params->Name : item.Id;
    if (Engine::Text* text = TxtRarity.Get()) text->Content = params ? Inventory::Enums::Name(params->Rarity) : "";
    if (Engine::Text* text = TxtDescription.Get()) text->Content = params ? params->Description : "";
    if (UIItemEquipmentControl* slot = UIItemEquipmentControlRef.Get()) slot->SetUp(&item);
    // The old stat lines go before the early return, so an item without a definition does not show
    // the previous item's stats.
    ClearProperties();
    if (!params) return;
    ShowProperties(params->Properties);
    TintRarity(params->Rarity);
}

}  // namespace Vantor::Equipment
