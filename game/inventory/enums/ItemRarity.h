#pragma once
// ItemRarity: the rarity of an item definition. Stored as its integer value.
#include "game/inventory/enums/EnumNames.h"

namespace Inventory::Enums {

enum class ItemRarity {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Mythic = 4,
    Legendary = 5,
};

template <>
struct EnumNames<ItemRarity> {
    static constexpr std::array<std::string_view, 6> Values{
        "Common", "Uncommon", "Rare", "Epic", "Mythic", "Legendary",
    };
};

}  // namespace Inventory::Enums
