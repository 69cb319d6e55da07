#pragma once
// Item: one owned item, a reference by text id to its catalogue definition plus its own unique id and count.
// Stored as JSON {"Id", "UniqueId", "Modifier", "Count"} in the player's item records.
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "game/inventory/data/ItemParams.h"
#include "game/inventory/data/Modifier.h"

namespace Inventory::Data {

struct Item {
    std::string Id;        // ItemParams::Id of the definition
    std::string UniqueId;  // 32 lower-case hex digits, made by the constructors that take an id
    std::optional<Inventory::Data::Modifier> Modifier;
    bool IsChoosingMerge = false;  // run-time mark of the merge screen; not stored
    int Count = 0;

    // Empty, for the JSON reader.
    Item() = default;
    explicit Item(std::string id, int count = 1);
    Item(std::string id, Inventory::Data::Modifier modifier, int count = 1);

    // The definition in the installed item catalogue. Throws when the catalogue is not installed or the id
    // has no single definition.
    const ItemParams& Params() const;

    // A fresh random unique id: 32 lower-case hexadecimal digits, no hyphens.
    static std::string NewUniqueId();
};
VANTOR_JSON(Item, Id, UniqueId, Modifier, Count)

}  // namespace Inventory::Data
