#pragma once
// TypePrice: what an offer is paid in.
namespace Vantor::Shop {

enum class TypePrice { Gold = 0, Diamond = 1, Usd = 2, Ads = 3 };

}  // namespace Vantor::Shop
