#pragma once
// MergeInfo: one row of the merge table: the rarity of the items put in, the chance of success (0 to 1) and
// the gold and diamonds one merge costs.
#include "engine/core/Json.h"
#include "game/inventory/enums/ItemRarity.h"

namespace Vantor::Merge {

struct MergeInfo {
    Inventory::Enums::ItemRarity Rarity = Inventory::Enums::ItemRarity::Common;
    float Rate = 0;
    int QuantityGoldRequired = 0;
    int QuantityDiamondRequired = 0;
};
VANTOR_JSON(MergeInfo, Rarity, Rate, QuantityGoldRequired, QuantityDiamondRequired)

}  // namespace Vantor::Merge
