/*
 * Links a cell to one entry of the rune list; without a slot only the overlay changes.
 */
#include "game/main/shop/UIItemRuneShop.h"

namespace Vantor::Shop {

void UIItemRuneShop::SetRuneShop(const RuneShop& data, int index) {
    RuneShopIndex = index;
    if (Rune::UIRuneSlot* slot = UiRuneSlot.Get()) slot->SetUp(&data.Rune);
    SetBought(data.IsBought);
}

}  // namespace Vantor::Shop
