#pragma once
// MergeDataSO: the merge table (data/merge.json): a row for every rarity from Common to Mythic, rates within
// 0..1 and costs of 0 or more.
#include <vector>

#include "engine/core/Assets.h"
#include "game/main/merge/MergeInfo.h"

namespace Vantor::Merge {

struct MergeDataSO {
    static constexpr const char* ASSET_NAME = "merge";

    std::vector<MergeInfo> MergeInfos;

    // The first row of the rarity, or null.
    const MergeInfo* GetMergeInfo(Inventory::Enums::ItemRarity itemRarity) const;
};
VANTOR_JSON(MergeDataSO, MergeInfos)

void Validate(const MergeDataSO& data, Engine::ValidationReport& report);

}  // namespace Vantor::Merge
