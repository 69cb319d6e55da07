#pragma once
// PackageStandIn: what the packs ask of the shop, the runes and the reward effects until those exist: the
// shop's offer shapes a pack is made of, the shop's payment step, the rune grant and the coin fly-in. The
// payment pays from the player's resources as the shop will; the rune grant and the effect only log.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Json.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/TypeResource.h"
#include "game/main/shop/TypePrice.h"

namespace Vantor::Shop::StandIn {

// What an offer or a pack entry sells.
enum class TypeItemSell {
    Gold = 0,
    Diamond = 1,
    ChestEquipment = 2,
    Energy = 3,
    RandomRune = 4,
    RandomEquipment = 5,
    Rune = 6,
    Equipment = 7,
    NoAds = 8
};

// What is sold: the kind, the amount of a currency, and the item or rune definition (by id) of a single grant.
struct ItemShopInfo {
    StandIn::TypeItemSell TypeItemSell = StandIn::TypeItemSell::Gold;
    int QuantitySell = 0;
    std::string Icon;
    Inventory::Enums::ItemRarity RarityRuneRandom = Inventory::Enums::ItemRarity::Common;
    Inventory::Enums::ItemRarity RarityEquipmentRandom = Inventory::Enums::ItemRarity::Common;
    std::string EquipmentData;  // item definition id
    std::string RuneData;       // rune definition id
};

// The base of every offer: its id and price.
struct ShopData {
    std::string Id;
    Shop::TypePrice TypePrice = Shop::TypePrice::Gold;
    float Price = 0;
    bool IsBest = false;
    std::string ProductId;  // the store product of an offer priced in real money
};

VANTOR_JSON(ItemShopInfo, TypeItemSell, QuantitySell, Icon, RarityRuneRandom, RarityEquipmentRandom, EquipmentData,
            RuneData)

class PackageStandIn {
public:
    // Pays the offer: gold, diamonds or ad credits from the player's resources (refused, calling `error`, when
    // the balance is short); an offer in real money counts as bought. `success` runs once paid.
    static void Buy(const ShopData& data, std::function<void()> success, std::function<void()> error);
    // Adds one new rune (level 0) of the definition to the rune inventory.
    static void GainRune(const std::string& runeId);
    // Flies coins of the resource from a world position to the top bar.
    static void PlayVfxCoin(Main::TypeResource resource, glm::vec3 from);
};

}  // namespace Vantor::Shop::StandIn
