#pragma once
// Rune: one owned rune, a reference by text id to its definition in the rune table plus its own unique id
// and level. Stored as JSON {"Id", "UniqueId", "Level"} in the player's rune records.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Rune {

class RuneData;

class Rune {
public:
    std::string Id;        // RuneData::ID of its definition
    std::string UniqueId;  // 32 lower-case hex digits, made by the constructor that takes an id
    int Level = 0;         // 0 for every rune the game makes

    // Empty, for the JSON reader.
    Rune() = default;
    Rune(std::string id, int level);

    // The definition in the installed rune table, looked up on each call; null when the table is not
    // installed or has no definition of this id.
    const RuneData* Data() const;

    bool operator==(const Rune&) const = default;
};
VANTOR_JSON(Rune, Id, UniqueId, Level)

}  // namespace Vantor::Rune
