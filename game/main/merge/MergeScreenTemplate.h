#pragma once
// MergeScreenTemplate: builds the merge screen in code and registers it as the template of
// UIMergeController, so UIMergeController::Open makes it on its own canvas: three input slots, the result
// slot, the costs and rate, the progress circle, the merge and back buttons, the grid of mergeable items, and
// the failure and item popups (hidden).
#include <memory>

#include "game/main/merge/MergeDataSO.h"

namespace Vantor::Merge {

class MergeScreenTemplate {
public:
    static constexpr int INPUT_SLOTS = 3;

    // Registers the template for the table (null: data/merge.json, loaded when the screen opens).
    static void Register(std::shared_ptr<const MergeDataSO> data = nullptr);
};

}  // namespace Vantor::Merge
