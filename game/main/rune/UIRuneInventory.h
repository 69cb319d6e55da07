#pragma once
// UIRuneInventory: the rune inventory grid, rows of rune widgets.
#include "game/main/base/UIInventory.h"
#include "game/main/rune/Rune.h"
#include "game/main/rune/UICellRuneInventory.h"
#include "game/main/rune/UIRuneSlot.h"

namespace Vantor::Rune {

class UIRuneInventory : public MainBase::UIInventory<Vantor::Rune::Rune, UIRuneSlot, UICellRuneInventory> {};

}  // namespace Vantor::Rune
