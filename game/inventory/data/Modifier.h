#pragma once
// Modifier: an optional modifier of an owned item (kind and level). The game makes no item with one.
#include "engine/core/Json.h"
#include "game/inventory/enums/ItemModifier.h"

namespace Inventory::Data {

struct Modifier {
    Enums::ItemModifier Id = Enums::ItemModifier::None;
    int Level = 0;

    Modifier() = default;
    Modifier(Enums::ItemModifier id, int level) : Id(id), Level(level) {}
    bool operator==(const Modifier&) const = default;
};
VANTOR_JSON(Modifier, Id, Level)

}  // namespace Inventory::Data
