#pragma once
// RewardVfxTemplates: the looks of the reward effects, built in code: the chest opening and the reveal over
// a dark backdrop with a glow, smoke and two bursts (gold for high items), and the coin burst with a coin
// picture per resource. Each template fills its parent's canvas.
#include "game/main/reward/UIVfxCoin.h"
#include "game/main/reward/UIVfxOpenChest.h"
#include "game/main/reward/UIVfxOpenItem.h"

namespace Vantor::Shop {

class RewardVfxTemplates {
public:
    static UIVfxOpenChest::Template Chest();
    static UIVfxOpenItem::Template Reveal();
    static MainBase::UIVfxCoin::Template Coin();
    // An item slot as the equipment screen draws it.
    static UIVfxOpenChest::SlotTemplate ItemSlot();
};

}  // namespace Vantor::Shop
