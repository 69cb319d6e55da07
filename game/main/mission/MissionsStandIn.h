#pragma once
// MissionsStandIn: what the missions and the daily reward ask of the tutorial overlay, the reward effects and
// the rune state until those exist. Each stand-in keeps the name and arguments of the real entry point and
// logs what it is asked; the item reveal grants its items through the equipment state.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/TypeResource.h"

namespace Vantor::Missions::StandIn {

// The tutorial steps of the missions screen and where the guide stands.
enum class TypeTutorial { ClaimMission = 7, GoShop = 8 };
enum class PositionCharacter { Top = 0, MidTop = 1, Mid = 2, MidBot = 3, Bot = 4 };

struct TutorialInfo {
    StandIn::TypeTutorial TypeTutorial = StandIn::TypeTutorial::ClaimMission;
    Engine::Ref<Engine::RectTransform> HighLight;
    Engine::Ref<Engine::Node> TargetHand;
    bool HaveHand = false;
    std::string Description;
    StandIn::PositionCharacter PositionCharacter = StandIn::PositionCharacter::Top;
};

class UITutorialController {
public:
    static void Open(const TutorialInfo& info, std::function<void()> onClose = {});
    static void Close(float seconds);
    // No step counts as done yet.
    static bool CheckDoneTutorial(TypeTutorial type);
};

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
