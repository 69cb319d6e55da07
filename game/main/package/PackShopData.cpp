/*
 * Looks up, checks and resolves the packs of the pack table. Validate walks the whole table and
 * hands each problem to the report instead of stopping at the first. EntryItem turns an Equipment
 * entry into an item; the display in the panel and the grant after payment both go through it, so
 * both skip an item that does not resolve.
 */
#include "game/main/package/PackShopData.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"

namespace Vantor::Shop {

using StandIn::TypeItemSell;

// The pointer aims into the PackShopDatas vector, so it holds only while the table lives and the
// vector is not changed. Of packs sharing an id, the first is returned.
const PackShopData* PackShopDataSO::GetPackShopData(const std::string& id) const {
    for (const auto& pack : PackShopDatas)
        if (pack.Id == id) return &pack;
    return nullptr;
}

std::optional<Inventory::Data::Item> EntryItem(const PackShopData& pack, const StandIn::ItemShopInfo& info,
                                               const char* use) {
    Inventory::Data::Item item(info.EquipmentData, 1);
    // The result of Params is dropped: the call only tests whether the id resolves, and a throw
    // becomes an empty optional so that the caller can go on with the next entry.
    try {
        item.Params();
    } catch (const std::exception& e) {
        Engine::Log::Error("Pack {}: item {} is not {}: {}", pack.Id, info.EquipmentData, use, e.what());
        return std::nullopt;
    }
    return item;
}

void Validate(const PackShopDataSO& table, Engine::ValidationReport& report) {
    std::set<std::string> ids;
    for (size_t p = 0; p < table.PackShopDatas.size(); ++p) {
        const PackShopData& pack = table.PackShopDatas[p];
        const std::string field = "PackShopDatas[" + std::to_string(p) + "]";
        if (pack.Id.empty()) report.Error(field + ".Id", "is empty");
        if (!ids.insert(pack.Id).second) report.Error(field + ".Id", "\"{}\" is used twice", pack.Id);
        if (pack.NameResourcePanle.empty()) report.Error(field + ".NameResourcePanle", "is empty");
        // NaN would pass a plain Price < 0 test, since it fails every ordering comparison;
        // isfinite stops it along with the infinities. A price of 0 is accepted.
        if (!std::isfinite(pack.Price) || pack.Price < 0) report.Error(field + ".Price", "is not a price");
        if (int(pack.TypePrice) < 0 || int(pack.TypePrice) > int(TypePrice::Ads))
            report.Error(field + ".TypePrice", "{} is no price kind", int(pack.TypePrice));
        for (size_t i = 0; i < pack.Infos.size(); ++i) {
            const auto& info = pack.Infos[i];
            const std::string entry = field + ".Infos[" + std::to_string(i) + "]";
            switch (info.TypeItemSell) {
                case TypeItemSell::Gold:
                case TypeItemSell::Diamond:
                case TypeItemSell::Energy:
                    if (info.QuantitySell <= 0) report.Error(entry + ".QuantitySell", "must be above 0");
                    break;
                case TypeItemSell::Equipment:
                    if (info.EquipmentData.empty()) report.Error(entry + ".EquipmentData", "is empty");
                    break;
                case TypeItemSell::Rune:
                    if (info.RuneData.empty()) report.Error(entry + ".RuneData", "is empty");
                    break;
                case TypeItemSell::NoAds: break;
                // ChestEquipment, RandomRune and RandomEquipment end here, as do numbers outside
                // the enum.
                default:
                    report.Error(entry + ".TypeItemSell", "{} is not a pack entry", int(info.TypeItemSell));
            }
        }
    }
}

}  // namespace Vantor::Shop
