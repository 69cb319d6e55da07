#pragma once
// MissionsStandIn: what the missions and the daily reward ask of the reward effects and the rune state until
// those exist. Each stand-in keeps the name and arguments of the real entry point and
// logs what it is asked; the item reveal grants its items through the equipment state.
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/TypeResource.h"

namespace Vantor::Missions::StandIn {

class UIVfxCoin {
public:
    // A coin burst of the resource from `transStart` toward the top bar, under `transParent`.
    static void PlayVfx(Main::TypeResource typeResource, const Engine::Node* transStart,
                        const Engine::Node* transParent);
};

class UIVfxOpenItem {
public:
    using Mysteries = std::vector<std::pair<Inventory::Enums::ItemRarity, int>>;
    // Grants the random items (through the equipment state) and shows them over `container`.
    static void QuickSetUpItems(const Engine::Node* container, const Mysteries& itemMysteries);
    // Grants and shows random runes (the rune state does not exist yet: only logged).
    static void QuickSetUpRunes(const Engine::Node* container, const Mysteries& runeMysteries);
};

}  // namespace Vantor::Missions::StandIn
