/*
 * Ties the numbers of ItemClass to their names, so that Enums::Name, FromName and Count work on
 * it.
 */
#pragma once
// ItemClass: the class of an item definition (weapon family, armour weight, material kind). Stored as its
// integer value.
#include "game/inventory/enums/EnumNames.h"

namespace Inventory::Enums {

// Data files hold these numbers, so renumbering a member changes what stored definitions mean. New
// members go at the end, with the next number.
enum class ItemClass {
    Undefined = 0,
    Dagger = 1,
    Sword = 2,
    Axe = 3,
    Blunt = 4,
    Lance = 5,
    Wand = 6,
    Bow = 7,
    Light = 8,
    Heavy = 9,
    Ring = 10,
    Necklace = 11,
    Food = 12,
    Potion = 13,
    Scroll = 14,
    Bomb = 15,
    Pickaxe = 16,
    Claw = 17,
    Fang = 18,
    Skin = 19,
    Firearm = 20,
    Talisman = 21,
    Wood = 22,
    Ore = 23,
    Alloy = 24,
    Wings = 25,
    Shell = 26,
    Bone = 27,
    Leather = 28,
    Tail = 29,
    Gunpowder = 30,
};

template <>
struct EnumNames<ItemClass> {
    // The position is the value: entry 20 is "Firearm". The length, 31, is also the limit that
    // CheckMember tests against.
    static constexpr std::array<std::string_view, 31> Values{
        "Undefined", "Dagger", "Sword", "Axe",      "Blunt",   "Lance",    "Wand",      "Bow",
        "Light",     "Heavy",  "Ring",  "Necklace", "Food",    "Potion",   "Scroll",    "Bomb",
        "Pickaxe",   "Claw",   "Fang",  "Skin",     "Firearm", "Talisman", "Wood",      "Ore",
        "Alloy",     "Wings",  "Shell", "Bone",     "Leather", "Tail",     "Gunpowder",
    };
};

}  // namespace Inventory::Enums
