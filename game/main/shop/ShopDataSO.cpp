/*
 * Gives the shop table its lookups and its check. DropRates and GetItemShopsData build new lists
 * in authored order, and Validate goes through the offers once, adding errors with the offer's
 * index and field rather than stopping at the first.
 */
#include "game/main/shop/ShopDataSO.h"

#include <cmath>
#include <set>

namespace Vantor::Shop {

std::vector<std::pair<Inventory::Enums::ItemRarity, float>> ItemShopInfo::DropRates() const {
    std::vector<std::pair<ItemRarity, float>> rates;
    for (const DropRate& rate : ChestEquipmentDropRates) rates.emplace_back(rate.Key, rate.Value);
    return rates;
}

std::vector<const ItemShopData*> ShopDataSO::GetItemShopsData(TypeItemSell typeItemSell) const {
    // Pointers into ItemShopsData, not copies: they hold only while the table lives and its vector
    // is not changed.
    std::vector<const ItemShopData*> offers;
    for (const ItemShopData& offer : ItemShopsData)
        if (offer.Info.TypeItemSell == typeItemSell) offers.push_back(&offer);
    return offers;
}

void Validate(const ShopDataSO& data, Engine::ValidationReport& report) {
    std::set<std::string> ids;
    for (size_t i = 0; i < data.ItemShopsData.size(); ++i) {
        const ItemShopData& offer = data.ItemShopsData[i];
        const std::string at = "ItemShopsData[" + std::to_string(i) + "]";
        if (offer.Id.empty()) report.Error(at + ".Id", "must not be empty");
        // insert reports false for an id already in the set: with ids a, b, a the error lands on
        // index 2.
        if (!ids.insert(offer.Id).second) report.Error(at + ".Id", "'{}' is used twice", offer.Id);
        // The isfinite test is needed because NaN < 0 is false, so NaN would pass the range check
        // alone; a price of 0 is allowed.
        if (!std::isfinite(offer.Price) || offer.Price < 0) report.Error(at + ".Price", "must be 0 or more");
        if (offer.TypePrice == TypePrice::Usd && offer.ProductId.empty())
            report.Error(at + ".ProductId", "an offer paid in US dollars needs its store product");
        if (offer.Info.QuantitySell < 0) report.Error(at + ".Info.QuantitySell", "must be 0 or more");
        for (const auto& rate : offer.Info.ChestEquipmentDropRates)
            if (!std::isfinite(rate.Value) || rate.Value < 0)
                report.Error(at + ".Info.ChestEquipmentDropRates", "rates must be 0 or more");
    }
    if (data.QuantityRandomItem < 0) report.Error("QuantityRandomItem", "must be 0 or more");
}

}  // namespace Vantor::Shop
