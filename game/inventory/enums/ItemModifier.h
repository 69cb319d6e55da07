/*
 * Gives the modifier kinds fixed numbers and a matching name table for the Enums helpers.
 */
#pragma once
// ItemModifier: the kind of an optional item modifier. Stored as its integer value.
#include "game/inventory/enums/EnumNames.h"

namespace Inventory::Enums {

// The numbers are not those of ElementId: Fire is 10 here and 2 there, so a cast between the two
// gives a wrong member.
enum class ItemModifier {
    None = 0,
    Reinforced = 1,
    Refined = 2,
    Sharpened = 3,
    Lightweight = 4,
    Poison = 5,
    Bleeding = 6,
    Spread = 7,
    Onslaught = 8,
    Shieldbreaker = 9,
    Fire = 10,
    Ice = 11,
    Lightning = 12,
    Light = 13,
    Darkness = 14,
    Vampiric = 15,
    LevelDown = 16,
    LevelUp = 17,
    HealthUp = 18,
    HealthRecovery = 19,
    StaminaUp = 20,
    StaminaRecovery = 21,
    Speed = 22,
    Accuracy = 23,
    Reloading = 24,
};

template <>
struct EnumNames<ItemModifier> {
    // Same order as the enum, without gaps, since lookup goes by position: entry 24 is
    // "Reloading".
    static constexpr std::array<std::string_view, 25> Values{
        "None",      "Reinforced",     "Refined",   "Sharpened",       "Lightweight", "Poison",
        "Bleeding",  "Spread",         "Onslaught", "Shieldbreaker",   "Fire",        "Ice",
        "Lightning", "Light",          "Darkness",  "Vampiric",        "LevelDown",   "LevelUp",
        "HealthUp",  "HealthRecovery", "StaminaUp", "StaminaRecovery", "Speed",       "Accuracy",
        "Reloading",
    };
};

}  // namespace Inventory::Enums
