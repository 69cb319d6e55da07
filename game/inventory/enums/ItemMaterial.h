#pragma once
// ItemMaterial: what an item definition is made of. Stored as its integer value.
#include "game/inventory/enums/EnumNames.h"

namespace Inventory::Enums {

enum class ItemMaterial {
    Unknown = 0,
    Wood = 1,
    Leather = 2,
    Metal = 3,
    Fruit = 4,
    Meat = 5,
    Liquid = 6,
    Soup = 7,
    Gold = 8,
};

template <>
struct EnumNames<ItemMaterial> {
    static constexpr std::array<std::string_view, 9> Values{
        "Unknown", "Wood", "Leather", "Metal", "Fruit", "Meat", "Liquid", "Soup", "Gold",
    };
};

}  // namespace Inventory::Enums
