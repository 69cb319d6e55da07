#pragma once
// UIVfxOpenItem: the reveal of rewards granted by count (daily reward, mission claims): the unrevealed slots
// shake, turn into the real rewards, and on a tap fly to their tab. QuickSetUp grants before showing.
#include <functional>

#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/reward/UIVfxReward.h"

namespace Vantor::Shop {

class UIVfxOpenItem : public UIVfxReward {
public:
    // Makes the effect under the given parent.
    using Template = std::function<UIVfxOpenItem*(Engine::Node& parent)>;
    // Turns an unrevealed widget into its reward.
    using RevealAction = std::function<void(Engine::Node& item)>;

    // Grants for each rarity up to its count of distinct items, shows them unrevealed in the effect made
    // under `container` and plays it toward the equipment tab as a routine of `screen`. The items are granted
    // even when the effect cannot be made (then null).
    static UIVfxOpenItem* QuickSetUp(Engine::Behaviour& screen, const Template& vfxTemplate,
                                     Engine::Node& container, const SlotTemplate& slotTemplate,
                                     const Equipment::UIEquipmentController::ItemMysteries& itemMysteries);

    void SetActionRevealRune(RevealAction action) { _actionRevealItem = std::move(action); }

    // One frame, the shake of every widget, the reveal, the wait for the tap and the flight toward `target`.
    Engine::Routine PlayVfx(Engine::Ref<Engine::Node> target);

private:
    RevealAction _actionRevealItem;
};

}  // namespace Vantor::Shop
