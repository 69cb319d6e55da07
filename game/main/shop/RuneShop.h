#pragma once
// RuneShop: one of today's random rune offers and whether it was bought; stored in the "RUNES_RANDOM_SHOP"
// record.
#include "engine/core/Json.h"
#include "game/main/rune/Rune.h"

namespace Vantor::Shop {

struct RuneShop {
    Vantor::Rune::Rune Rune;
    bool IsBought = false;
};
VANTOR_JSON(RuneShop, Rune, IsBought)

}  // namespace Vantor::Shop
