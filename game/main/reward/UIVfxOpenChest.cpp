/*
 * Grants the rolled items, fills the chest effect with a slot for each and plays the opening as a
 * routine: shake, burst, wait for the close button, flight to the tab. The screen runs that
 * routine, while the slots, the burst and the flights come from the base class, whose
 * _isStartDestroy flag ends the wait.
 */
#include "game/main/reward/UIVfxOpenChest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Vantor::Shop {

using Inventory::Data::Item;

UIVfxOpenChest* UIVfxOpenChest::QuickSetUp(Engine::Behaviour& screen, const Template& vfxTemplate,
                                           Engine::Node& container, const SlotTemplate& slotTemplate,
                                           int quantity,
                                           const Equipment::UIEquipmentController::DropRates& dropRates) {
    UIVfxOpenChest* vfx = vfxTemplate ? vfxTemplate(container) : nullptr;
    // The items are the player's from here on, whatever becomes of the effect.
    const std::vector<Item> items = Equipment::UIEquipmentController::AddRandomInventoryItems(quantity, dropRates);
    if (!vfx) {
        Engine::Log::Error("Chest effect could not be made; its {} items are granted without it", items.size());
        return nullptr;
    }
    // The slots come before the routine, because ShowItems also sets the flag by which ShowBurst
    // picks its burst.
    vfx->ShowItems(items, slotTemplate, [](Equipment::UIItemEquipmentControl& slot, const Item& item) { slot.SetUp(&item); });
    screen.StartRoutine(vfx->PlayVfx(EquipmentTab()));
    return vfx;
}

Engine::Routine UIVfxOpenChest::PlayVfx(Engine::Ref<Engine::Node> target) {
    Engine::Ref<UIVfxOpenChest> self(this);
    // Locals that live across a wait stay at the routine's top level.
    Engine::TweenHandle<> shake;
    auto* rect = _spriteChest ? _spriteChest->GetNode().GetBehaviour<Engine::RectTransform>() : nullptr;
    if (rect) shake = Engine::Tweens::AnchorShake(*rect, _shakeStrength, _shakeDuration, SHAKE_VIBRATO);
    // Awaiting plain frames: awaiters that hold captures are not kept across a wait.
    while (shake.IsAlive()) co_await Engine::NextFrame();
    // The screen runs this routine, so it can go on after the effect is destroyed; members may be
    // touched only after this check.
    if (!self) co_return;
    ShowBurst();
    if (_spriteChest) _spriteChest->GetNode().SetActive(false);
    // Both places can be shown without counting the items, since SetItems puts the widgets into
    // just one of them.
    if (_oneItemContainer) _oneItemContainer->SetActive(true);
    if (_multiItemContainer) _multiItemContainer->SetActive(true);
    while (self && !_isStartDestroy) co_await Engine::NextFrame();
    if (!self) co_return;
    FlyAll(target);
}

// With the defaults and a tap 2 s after the burst this is 1 + 1/1 + 0.5 + 2 = 4.5 s. The flight's
// share is the inverse of its speed, so the speed must be positive.
float UIVfxOpenChest::CalculateTotalVfxDuration(float waitForClick) const {
    return _timeWaitDestroy + 1.0f / _speedItemFly + _shakeDuration + waitForClick;
}

}  // namespace Vantor::Shop
