#pragma once
// ShopData: the base of every offer: its id, what it is paid in and how much, the "best" marker and, for an
// offer paid in US dollars, the store product.
#include <string>

#include "engine/core/Json.h"
#include "game/main/shop/TypePrice.h"

namespace Vantor::Shop {

struct ShopData {
    std::string Id;
    Shop::TypePrice TypePrice = Shop::TypePrice::Gold;
    float Price = 0;
    bool IsBest = false;
    std::string ProductId;
};
VANTOR_JSON(ShopData, Id, TypePrice, Price, IsBest, ProductId)

}  // namespace Vantor::Shop
