#pragma once
// UIItemRuneShop: the cell of one of today's random rune offers: the offer cell with the rune's widget; it
// remembers which entry of the shop's list it shows.
#include "game/main/rune/UIRuneSlot.h"
#include "game/main/shop/RuneShop.h"
#include "game/main/shop/UIItemShop.h"

namespace Vantor::Shop {

class UIItemRuneShop : public UIItemShop {
public:
    Engine::Ref<Rune::UIRuneSlot> UiRuneSlot;
    int RuneShopIndex = -1;  // index in the shop's list of random rune offers

    // Shows the entry's rune and its bought overlay.
    void SetRuneShop(const RuneShop& data, int index);
};

}  // namespace Vantor::Shop
