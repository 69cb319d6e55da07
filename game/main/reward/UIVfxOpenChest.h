#pragma once
// UIVfxOpenChest: the opening of a shop chest: the chest shakes, bursts and shows the rolled items, and on a
// tap the items fly to the equipment tab. QuickSetUp grants the items before anything is shown.
#include <functional>

#include "engine/ui/Image.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/reward/UIVfxReward.h"

namespace Vantor::Shop {

class UIVfxOpenChest : public UIVfxReward {
public:
    // Makes the effect under the given parent.
    using Template = std::function<UIVfxOpenChest*(Engine::Node& parent)>;

    // Scene setting: the chest picture.
    Engine::Ref<Engine::Image> _spriteChest;

    // Rolls and grants `quantity` items by the weights (saved, counted for the missions, the new-equipment
    // dot), shows them in the chest made under `container` and plays it toward the equipment tab as a
    // routine of `screen`. The items are granted even when the effect cannot be made (then null).
    static UIVfxOpenChest* QuickSetUp(Engine::Behaviour& screen, const Template& vfxTemplate,
                                      Engine::Node& container, const SlotTemplate& slotTemplate, int quantity,
                                      const Equipment::UIEquipmentController::DropRates& dropRates);

    // Shake, burst, the wait for the tap, and the flight toward `target`.
    Engine::Routine PlayVfx(Engine::Ref<Engine::Node> target);
    // Seconds from the start of the effect to its removal when the tap comes `waitForClick` s after the burst.
    float CalculateTotalVfxDuration(float waitForClick) const;
};

}  // namespace Vantor::Shop
