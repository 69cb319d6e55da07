/*
 * Switches one slot between an item's icon, the empty look and the unrevealed look, creating and
 * destroying child nodes through the factories. SetUp is the main path: it resolves the rarity
 * first, rebuilds the icon if needed, then refreshes the sprites and the chosen marker. The
 * references to the created nodes double as the record of what is shown.
 */
#include "game/main/equipment/UIItemEquipmentControl.h"

#include "engine/core/Log.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::Equipment {

using Inventory::Enums::ItemRarity;

void UIItemEquipmentControl::Awake() { HookClick(); }

void UIItemEquipmentControl::Start() { HookClick(); }

void UIItemEquipmentControl::HookClick() {
    Engine::Button* button = BtnClick.Get();
    // Awake and Start both come here; the flag keeps one click from firing twice, and stays unset
    // while there is no button so that Start can retry.
    if (_clickHooked || !button) return;
    _clickHooked = true;
    Engine::Ref<UIItemEquipmentControl> self(this);
    button->OnClick.AddListener([self] {
        if (self && self->OnClick) self->OnClick(*self.Get());
    });
}

void UIItemEquipmentControl::SetUp(const Inventory::Data::Item* item) {
    if (!item) {
        SetEmpty();
        return;
    }
    // An item whose definition is unknown shows the empty look (logged) instead of failing the screen.
    ItemRarity rarity;
    try {
        rarity = item->Params().Rarity;
    } catch (const std::exception& e) {
        Engine::Log::Error("Item slot: {}", e.what());
        // The pointer may refer to _item, which SetEmpty resets, so it must not be read after this
        // call.
        SetEmpty();
        return;
    }
    const bool changed = !_item || !_currentUIItemEquipment || _item->Params().Rarity != rarity;
    // SetUp() without arguments passes the address of _item itself, so the value is copied out
    // before the rebuild and moved back afterwards.
    Inventory::Data::Item copy = *item;
    if (changed) {
        DestroyIcon();
        MakeIcon(rarity);
    }
    _item = std::move(copy);
    if (UIItemEquipment* icon = _currentUIItemEquipment.Get()) icon->SetUp(*_item);
    if (Engine::Node* empty = _empty.Get()) empty->Destroy();
    _empty = {};
    SetChoose(_item->IsChoosingMerge);
}

void UIItemEquipmentControl::SetEmpty() {
    _item.reset();
    DestroyIcon();
    // An empty look that is still alive is kept, so repeated calls do not stack several.
    if (!_empty && UIItemSlotEmpty) _empty = Engine::Ref<Engine::Node>(UIItemSlotEmpty(GetNode()));
}

void UIItemEquipmentControl::SetMystery(ItemRarity rarity, const Inventory::Data::Item* item) {
    if (item) _item = *item;
    DestroyIcon();
    if (MakeIcon(rarity)) _currentUIItemEquipment->SetMystery(SpriteItemMystery, SpriteTypeMystery);
}

void UIItemEquipmentControl::SetChoose(bool isChoose) {
    if (Engine::Node* choose = _choose.Get()) choose->Destroy();
    _choose = {};
    if (isChoose && UIItemSlotChoose) _choose = Engine::Ref<Engine::Node>(UIItemSlotChoose(GetNode()));
}

bool UIItemEquipmentControl::MakeIcon(ItemRarity rarity) {
    auto it = UIItemEquipments.find(rarity);
    if (it == UIItemEquipments.end() || !it->second) {
        Engine::Log::Error("Item slot: no icon template for rarity {}", Inventory::Enums::Name(rarity));
        return false;
    }
    _currentUIItemEquipment = Engine::Ref<UIItemEquipment>(it->second(GetNode()));
    // A factory may return null; SetMystery relies on this result before it dereferences the icon.
    return _currentUIItemEquipment.IsAlive();
}

void UIItemEquipmentControl::DestroyIcon() {
    if (UIItemEquipment* icon = _currentUIItemEquipment.Get()) icon->GetNode().Destroy();
    _currentUIItemEquipment = {};
}

}  // namespace Vantor::Equipment
