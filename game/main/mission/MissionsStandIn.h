#pragma once
// MissionsStandIn: what the missions and the daily reward ask of the rune reveal and the rune state until
// those exist: it keeps the name of the real entry point and logs what it is asked.
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "game/inventory/enums/ItemRarity.h"

namespace Vantor::Missions::StandIn {

class UIVfxOpenItem {
public:
    using Mysteries = std::vector<std::pair<Inventory::Enums::ItemRarity, int>>;
    // Grants and shows random runes (the rune state does not exist yet: only logged).
    static void QuickSetUpRunes(const Engine::Node* container, const Mysteries& runeMysteries);
};

}  // namespace Vantor::Missions::StandIn
