#pragma once
// ItemShopInfo: what one offer (or one pack entry) sells: its kind, amount, picture, the chest's rarity
// weights in authored order, the rarity of a random rune or item, and the definition of a given item or rune.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/core/scripts/KeyValuePairExtension.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/shop/TypeItemSell.h"

namespace Vantor::Shop {

struct ItemShopInfo {
    using ItemRarity = Inventory::Enums::ItemRarity;
    using DropRate = Core::Extension::KeyValuePairExtension<ItemRarity, float>;

    Shop::TypeItemSell TypeItemSell = Shop::TypeItemSell::Gold;
    int QuantitySell = 0;
    std::string Icon;  // sprite key
    std::vector<DropRate> ChestEquipmentDropRates;
    ItemRarity RarityRuneRandom = ItemRarity::Common;
    ItemRarity RarityEquipmentRandom = ItemRarity::Common;
    std::string EquipmentData;  // item definition id
    std::string RuneData;       // rune definition id

    // The chest's weights as the equipment rolls take them.
    std::vector<std::pair<ItemRarity, float>> DropRates() const;
};
VANTOR_JSON(ItemShopInfo, TypeItemSell, QuantitySell, Icon, ChestEquipmentDropRates, RarityRuneRandom,
            RarityEquipmentRandom, EquipmentData, RuneData)

}  // namespace Vantor::Shop
