/*
 * Grants the items, shows them as mystery slots and plays the reveal as a routine of the screen:
 * all slots shake, the burst shows, the slots turn into their rewards, and the close button sends
 * them to the tab. Slots, burst and flights come from the base class; the reveal itself is an
 * action set from outside.
 */
#include "game/main/reward/UIVfxOpenItem.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Vantor::Shop {

using Inventory::Data::Item;

UIVfxOpenItem* UIVfxOpenItem::QuickSetUp(Engine::Behaviour& screen, const Template& vfxTemplate,
                                         Engine::Node& container, const SlotTemplate& slotTemplate,
                                         const Equipment::UIEquipmentController::ItemMysteries& itemMysteries) {
    UIVfxOpenItem* vfx = vfxTemplate ? vfxTemplate(container) : nullptr;
    // The items are the player's from here on, whatever becomes of the effect.
    const std::vector<Item> items = Equipment::UIEquipmentController::AddRandomInventoryItems(itemMysteries);
    if (!vfx) {
        Engine::Log::Error("Reveal effect could not be made; its {} items are granted without it", items.size());
        return nullptr;
    }
    // Each slot receives its item already here, because the reveal's later SetUp call passes none.
    vfx->ShowItems(items, slotTemplate, [](Equipment::UIItemEquipmentControl& slot, const Item& item) {
        slot.SetMystery(item.Params().Rarity, &item);
    });
    // The action must be set by the time the shake ends, as PlayVfx skips the reveal without one.
    // It gets a plain node, so it looks up the slot control itself.
    vfx->SetActionRevealRune([](Engine::Node& widget) {
        if (auto* slot = widget.GetBehaviour<Equipment::UIItemEquipmentControl>()) slot->SetUp();
    });
    screen.StartRoutine(vfx->PlayVfx(EquipmentTab()));
    return vfx;
}

Engine::Routine UIVfxOpenItem::PlayVfx(Engine::Ref<Engine::Node> target) {
    Engine::Ref<UIVfxOpenItem> self(this);
    co_await Engine::NextFrame();
    if (!self) co_return;
    for (auto& item : _items)
        if (auto* rect = item ? item->GetBehaviour<Engine::RectTransform>() : nullptr)
            Engine::Tweens::AnchorShake(*rect, _shakeStrength, _shakeDuration, SHAKE_VIBRATO);
    // The widgets shake side by side for the same time, so a single wait covers them all.
    co_await Engine::Wait(_shakeDuration);
    if (!self) co_return;
    // No wait separates the burst from the reveal, so both happen in the same frame.
    ShowBurst();
    for (auto& item : _items)
        if (item && _actionRevealItem) _actionRevealItem(*item);
    while (self && !_isStartDestroy) co_await Engine::NextFrame();
    if (!self) co_return;
    FlyAll(target);
}

}  // namespace Vantor::Shop
