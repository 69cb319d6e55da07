/*
 * Finds merge rows by rarity and checks a merge table, reporting a broken rule under the path of
 * its row. Validate carries on after an error, so one run lists all the problems. Its completeness
 * check goes through GetMergeInfo, so a second row for a rarity is accepted and the first one
 * counts.
 */
#include "game/main/merge/MergeDataSO.h"

#include <cmath>

namespace Vantor::Merge {

using Inventory::Enums::ItemRarity;

const MergeInfo* MergeDataSO::GetMergeInfo(ItemRarity itemRarity) const {
    for (const MergeInfo& info : MergeInfos)
        if (info.Rarity == itemRarity) return &info;
    return nullptr;
}

void Validate(const MergeDataSO& data, Engine::ValidationReport& report) {
    for (size_t i = 0; i < data.MergeInfos.size(); ++i) {
        const MergeInfo& info = data.MergeInfos[i];
        const std::string at = "MergeInfos[" + std::to_string(i) + "]";
        if (info.Rarity == ItemRarity::Legendary) report.Error(at + ".Rarity", "Legendary items do not merge");
        // NaN would pass both comparisons, hence the separate isfinite test.
        if (!std::isfinite(info.Rate) || info.Rate < 0 || info.Rate > 1) report.Error(at + ".Rate", "must be within 0 and 1");
        if (info.QuantityGoldRequired < 0) report.Error(at + ".QuantityGoldRequired", "must be 0 or more");
        if (info.QuantityDiamondRequired < 0) report.Error(at + ".QuantityDiamondRequired", "must be 0 or more");
    }
    for (auto rarity : {ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Rare, ItemRarity::Epic, ItemRarity::Mythic})
        if (!data.GetMergeInfo(rarity)) report.Error("MergeInfos", "has no row for {}", Inventory::Enums::Name(rarity));
}

}  // namespace Vantor::Merge
