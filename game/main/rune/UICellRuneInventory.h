#pragma once
// UICellRuneInventory: a row of the rune inventory grid, its cells rune widgets.
#include "game/main/base/UICellInventory.h"
#include "game/main/rune/Rune.h"
#include "game/main/rune/UIRuneSlot.h"

namespace Vantor::Rune {

class UICellRuneInventory : public MainBase::UICellInventory<UIRuneSlot, Vantor::Rune::Rune> {
protected:
    void SetElement(UIRuneSlot& component, const Vantor::Rune::Rune* data, const Action& action) override {
        component.SetUp(data);
        component.OnClick = action;
    }
};

}  // namespace Vantor::Rune
