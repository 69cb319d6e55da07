#pragma once
// ItemTag: a marker on an item definition. Stored as its integer value.
#include "game/inventory/enums/EnumNames.h"

namespace Inventory::Enums {

enum class ItemTag {
    Undefined = 0,
    NotForSale = 1,
    Quest = 2,
    TwoHanded = 3,
    Light = 4,
    Heavy = 5,
    Short = 6,
    Long = 7,
    Christmas = 8,
    Farm = 9,
    NoFragments = 10,
};

template <>
struct EnumNames<ItemTag> {
    static constexpr std::array<std::string_view, 11> Values{
        "Undefined", "NotForSale", "Quest",     "TwoHanded", "Light",       "Heavy",
        "Short",     "Long",       "Christmas", "Farm",      "NoFragments",
    };
};

}  // namespace Inventory::Enums
