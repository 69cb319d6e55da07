#pragma once
// RarityRoll: the weighted rarity draw shared by the random item and rune grants: rates per rarity in their
// authored order, checked before anything is drawn or paid.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/inventory/enums/ItemRarity.h"

namespace Vantor::MainBase {

class RarityRoll {
public:
    using ItemRarity = Inventory::Enums::ItemRarity;
    using DropRates = std::vector<std::pair<ItemRarity, float>>;

    // Whether the rates can give something on every draw: finite, none negative, a positive total, and every
    // rarity with a positive rate has a definition. Problems are logged as "<module>: ..." naming `what`.
    static bool IsValid(const DropRates& dropRates, const std::function<bool(ItemRarity)>& hasDefinitions,
                        std::string_view module, std::string_view what);
    // A rarity drawn by weight from valid rates: r uniform in [0, total), the first rarity whose running
    // sum passes r (the last weighted one takes what rounding leaves over).
    static ItemRarity Draw(const DropRates& dropRates);
};

}  // namespace Vantor::MainBase
