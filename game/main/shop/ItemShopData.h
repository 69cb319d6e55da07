#pragma once
// ItemShopData: one single offer of the shop: the price side of ShopData and what it sells.
#include "game/main/shop/ItemShopInfo.h"
#include "game/main/shop/ShopData.h"

namespace Vantor::Shop {

struct ItemShopData : ShopData {
    ItemShopInfo Info;
};
VANTOR_JSON(ItemShopData, Id, TypePrice, Price, IsBest, ProductId, Info)

}  // namespace Vantor::Shop
