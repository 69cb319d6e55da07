#pragma once
// ElementId: the element of a damage or resistance property. Stored as its integer value.
#include "game/inventory/enums/EnumNames.h"

namespace Inventory::Enums {

enum class ElementId {
    Physic = 0,
    Magic = 1,
    Fire = 2,
    Ice = 3,
    Lightning = 4,
    Light = 5,
    Darkness = 6,
    Explosive = 7,
};

template <>
struct EnumNames<ElementId> {
    static constexpr std::array<std::string_view, 8> Values{
        "Physic", "Magic", "Fire", "Ice", "Lightning", "Light", "Darkness", "Explosive",
    };
};

}  // namespace Inventory::Enums
