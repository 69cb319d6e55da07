#pragma once
// HubStandIns: the hub's screens and start-up steps that are not in this build yet, shaped like the real ones
// so the hub runs: each screen is made on demand and shows a plain "coming" label (the tab bar and the home
// screen's buttons open and close it as they will the real one), each start-up step and each call of another
// module only logs. The tutorial keeps its done steps in memory for the run.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIResourcePanelController.h"

namespace Vantor::Main::StandIn {

// A screen made on demand that only says it is coming.
template <typename T>
class ComingScreen : public Core::ResourcePanel::UIResourcePanelController<T> {};

// --- tutorial
enum class TypeTutorial {
    StartGame = 0,
    Moving = 1,
    ChooseSkill = 2,
    BigWave = 3,
    Boss = 4,
    FirstLose = 5,
    AchievementMission = 6,
    ClaimMission = 7,
    GoShop = 8,
    BuyBigChest = 9,
    ConfirmBuyBigChest = 10,
    GoEquipment = 11,
    Inventory = 12,
    Equipment = 13,
    GoMerge = 14,
    ChooseItemMerge = 15,
    GoodLuck = 16,
};
enum class PositionCharacter { Top = 0, MidTop = 1, Mid = 2, MidBot = 3, Bot = 4 };

// One tutorial step as its opener fills it.
struct TutorialInfo {
    StandIn::TypeTutorial TypeTutorial = StandIn::TypeTutorial::StartGame;
    Engine::Ref<Engine::RectTransform> HighLight;
    Engine::Ref<Engine::Node> TargetHand;
    bool HaveHand = false;
    std::string Description;
    StandIn::PositionCharacter PositionCharacter = StandIn::PositionCharacter::Top;
};

class UITutorialController {
public:
    static inline std::vector<TypeTutorial> TutorialsDone;
    static inline std::optional<StandIn::TutorialInfo> TutorialInfo;  // the step shown, if any

    static void Init();
    static void Open(const StandIn::TutorialInfo& info, std::function<void()> onClose = {});
    // Ends the step shown: it counts as done.
    static void Close(float time);
    static bool CheckDoneTutorial(TypeTutorial type);
};

// --- the other tabs, merge, map selection and packs
class UIShopController : public ComingScreen<UIShopController> {};
class UIMergeController : public ComingScreen<UIMergeController> {};

class UIRuneController : public ComingScreen<UIRuneController> {
public:
    static void Init();
};

class UILeaderboardController : public ComingScreen<UILeaderboardController> {
public:
    static void Init();
};

// Map selection: the chosen map itself is the real Map::UIMapController::IndexCurrentMap.
class UIMapController : public ComingScreen<UIMapController> {
public:
    static void Init();
};

class UIPackageControl {
public:
    static void Init();
};

// The shared rune table.
class RuneDataSO {
public:
    static void Init();
};

// Registers the "coming" screens' templates under their class names.
void RegisterTemplates();

}  // namespace Vantor::Main::StandIn
