#pragma once
// TypeItemSell: what an offer or a pack entry sells. Stored as its integer value.
namespace Vantor::Shop {

enum class TypeItemSell {
    Gold = 0,             // QuantitySell gold
    Diamond = 1,          // QuantitySell diamonds
    ChestEquipment = 2,   // a chest of QuantitySell items rolled by the chest's rates
    Energy = 3,           // QuantitySell energy
    RandomRune = 4,       // one random rune of a rarity
    RandomEquipment = 5,  // one random item of a rarity
    Rune = 6,             // a given rune (packs only)
    Equipment = 7,        // a given item (packs only)
    NoAds = 8,            // no more ads (packs only)
};

}  // namespace Vantor::Shop
