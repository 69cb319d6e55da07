#pragma once
// PackShopData: one pack: an offer (id and price) with the entries it grants in order, whether it can be
// bought again, and the name of its panel template. PackShopDataSO is the table of packs ("packs" data).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/inventory/data/Item.h"
#include "game/main/package/PackageStandIn.h"

namespace Vantor::Shop {

struct PackShopData : StandIn::ShopData {
    bool CanBuyMultiTime = false;     // false: a one-time pack, recorded and hidden once bought
    std::string NameResourcePanle;    // the pack panel template's name
    std::vector<StandIn::ItemShopInfo> Infos;  // granted in order
};

struct PackShopDataSO {
    std::vector<PackShopData> PackShopDatas;

    // The pack with this id, or null.
    const PackShopData* GetPackShopData(const std::string& id) const;
};

// The new item (count 1) an Equipment entry of the pack names; nothing (logged with `use`, "shown" or
// "granted") when the catalogue does not know it.
std::optional<Inventory::Data::Item> EntryItem(const PackShopData& pack, const StandIn::ItemShopInfo& info,
                                               const char* use);

VANTOR_JSON(PackShopData, Id, TypePrice, Price, IsBest, ProductId, CanBuyMultiTime, NameResourcePanle, Infos)
VANTOR_JSON(PackShopDataSO, PackShopDatas)

// Every pack needs an id (unique), a panel name and a price that is a number not below 0; its entries are
// currencies with a positive amount, items and runes naming their definition, or the no-ads entry.
void Validate(const PackShopDataSO& table, Engine::ValidationReport& report);

}  // namespace Vantor::Shop
