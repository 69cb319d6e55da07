#pragma once
// ShopDataSO: the shop table (data/shop.json): the single offers in shop order and the number of daily
// random offers. Offers need an id, a price of 0 or more (a store product when paid in US dollars), a
// quantity of 0 or more and chest weights of 0 or more.
#include <vector>

#include "engine/core/Assets.h"
#include "game/main/shop/ItemShopData.h"

namespace Vantor::Shop {

struct ShopDataSO {
    static constexpr const char* ASSET_NAME = "shop";

    std::vector<ItemShopData> ItemShopsData;
    int QuantityRandomItem = 0;

    // The offers of that kind, in table order.
    std::vector<const ItemShopData*> GetItemShopsData(TypeItemSell typeItemSell) const;
};
VANTOR_JSON(ShopDataSO, ItemShopsData, QuantityRandomItem)

void Validate(const ShopDataSO& data, Engine::ValidationReport& report);

}  // namespace Vantor::Shop
