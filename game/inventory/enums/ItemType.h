#pragma once
// ItemType: the kind of an item, and the equipment slot it takes. Stored as its integer value.
#include "game/inventory/enums/EnumNames.h"

namespace Inventory::Enums {

enum class ItemType {
    Undefined = 0,
    Currency = 1,
    Loot = 2,
    Material = 3,
    Supply = 4,
    Recipe = 5,
    Weapon = 6,
    Shield = 7,
    Armor = 8,
    Helmet = 9,
    Pauldrons = 10,
    Bracers = 11,
    Gloves = 12,
    Vest = 13,
    Belt = 14,
    Leggings = 15,
    Boots = 16,
    Jewelry = 17,
    Backpack = 18,
    Container = 19,
    Booster = 20,
    Coupon = 21,
    Fragment = 22,
    Token = 23,
};

template <>
struct EnumNames<ItemType> {
    static constexpr std::array<std::string_view, 24> Values{
        "Undefined", "Currency", "Loot",      "Material",  "Supply",  "Recipe", "Weapon",   "Shield",
        "Armor",     "Helmet",   "Pauldrons", "Bracers",   "Gloves",  "Vest",   "Belt",     "Leggings",
        "Boots",     "Jewelry",  "Backpack",  "Container", "Booster", "Coupon", "Fragment", "Token",
    };
};

}  // namespace Inventory::Enums
