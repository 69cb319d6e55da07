/*
 * Ties scene names to the functions that fill them and lists the framework managers.
 * RegisterScenes gives the runtime the scene builders after registering the screen templates. The
 * init scene then hands the manager list, the next scene and a wait to InitMN. The list is made of
 * name and builder pairs, so asking for it creates no nodes; order matters because managers
 * further down build on earlier ones. The battle scene takes its input from loaded battle data
 * instead of parameters.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/mn/GameResourcesMN.h"
#include "game/core/mn/InitMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/LoadingOverlayTemplates.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/core/ui/UIMessageMN.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/map/MapScreenTemplate.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/daily/DailyRewardScreenTemplate.h"
#include "game/main/mission/MissionScreenTemplate.h"
#include "game/main/hub/HubTemplates.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/scenes/AccountScenes.h"
#include "platform/ads/SimulatedAdsProvider.h"

namespace Vantor::Scenes {

namespace {

// Seconds the init scene waits before it moves on.
constexpr float INIT_WAIT = 1.0f;
// Canvas order of the framework's overlays: above every screen.
constexpr int OVERLAY_SORT_ORDER = 100;

void BuildInit(Engine::Runtime& runtime) {
    runtime.Instantiate("Init", [](Engine::Node& node) {
        // The init object must outlive the change to the loading scene that it starts itself, so
        // it is exempt from destruction on load.
        node.AddBehaviour<Core::Init::InitMN>(FrameworkManagers(), LOADING, INIT_WAIT)->SetDestroyOnLoad(false);
    });
}

// The battle scene, on the map the hub chose.
void BuildGamePlay(Engine::Runtime& runtime) {
    // A scene builder receives nothing but the runtime, so the choice made in the hub has to
    // arrive through this loaded data.
    auto data = GamePlay::BattleData::Load();
    if (!data) {
        // Without valid data the scene is still loaded but stays empty: the error is logged and no
        // match is built.
        Engine::Log::Error("GamePlay: the battle data is not valid; no match");
        return;
    }
    GamePlay::MatchSetup::Build(runtime, *data);
}

}  // namespace

// The builders capture nothing, so the returned list depends on no local state and can be kept and
// run later.
std::vector<Engine::Prefab> FrameworkManagers() {
    return {
        {"SceneMN", [](Engine::Node& n) { n.AddBehaviour<Core::Scenes::SceneMN>(); }},
        {"UILoadingMN",
         [](Engine::Node& n) {
             n.AddBehaviour<Engine::Canvas>()->SortOrder = OVERLAY_SORT_ORDER;
             // The manager sits on the outer node and just this child panel is hidden, so the
             // manager's own node stays active while nothing is displayed.
             Engine::Node* panel = Engine::Ui::CreateRect(n, "Panel", {540, 960});
             panel->SetActive(false);
             n.AddBehaviour<Core::Loading::UILoadingMN>()->PanelLoading = Engine::Ref<Engine::Node>(panel);
         }},
        {"UIMessageMN",
         [](Engine::Node& n) {
             using namespace Engine;
             // One above the loading overlay, 101 against 100, so a message that appears during
             // loading is drawn over it and its OK button is not covered.
             n.AddBehaviour<Canvas>()->SortOrder = OVERLAY_SORT_ORDER + 1;
             Image* panel = Ui::CreateImage(n, "Panel", {460, 320}, {0, 0}, {0.08f, 0.09f, 0.13f, 0.95f});
             Text* text = Ui::CreateText(panel->GetNode(), "Text", "", 30, {420, 200}, {0, 40});
             Button* close = Ui::CreateButton(panel->GetNode(), "Close", "OK", {140, 64}, {0, -110});
             // Again only the child is hidden, leaving the popup's manager on an active node. The
             // references below are taken from the finished widgets.
             panel->GetNode().SetActive(false);
             auto* popup = n.AddBehaviour<Core::UI::UIMessageMN>();
             popup->Panel = Ref<Node>(&panel->GetNode());
             popup->TxtMessage = Ref<Text>(text);
             popup->BtnClose = Ref<Button>(close);
         }},
        {"SoundMN", [](Engine::Node& n) { n.AddBehaviour<Core::Sound::SoundMN>(); }},
        {"PlayFabMN",
         [](Engine::Node& n) {
             // The settings are filled before the behaviour is added because they go in through
             // its constructor arguments.
             Core::PlayFab::PlayFabMN::Settings settings;
             settings.IsLoadLocalData = true;
             settings.IsSingleOnline = true;  // the login screen's single-device check relies on it
             n.AddBehaviour<Core::PlayFab::PlayFabMN>(settings);
         }},
        // The player's resources, loaded once logged in, and the game's typed view of them (hub and battle).
        {"GameResourcesMN", [](Engine::Node& n) { n.AddBehaviour<Core::GameResources::GameResourcesMN>(); }},
        {"VantorResourcesMN", [](Engine::Node& n) { n.AddBehaviour<Main::VantorResourcesMN>(); }},
        // The desktop build's ads service, with its placeholder canvas above everything, then its manager.
        {"AdsProvider", [](Engine::Node& n) { n.AddBehaviour<Platform::Ads::SimulatedAdsProvider>(); }},
        {"AdsMN", [](Engine::Node& n) { n.AddBehaviour<Core::Ads::AdsMN>(); }},
    };
}

// Call this once at start, before loading INIT. The templates go first, so that a screen can be
// made by name as soon as some scene is running.
void RegisterScenes(Engine::Runtime& runtime) {
    Core::Loading::RegisterLoadingOverlayTemplates();
    Missions::MissionScreenTemplate::Register();
    Daily::DailyRewardScreenTemplate::Register();
    Main::HubTemplates::Register();
    Tutorial::TutorialOverlayTemplate::Register();
    Map::MapScreenTemplate::Register();
    // Scenes are registered under a short name and a path; the path constants are what code
    // elsewhere passes on, as BuildInit does with LOADING.
    runtime.RegisterScene({"Init", INIT, BuildInit});
    runtime.RegisterScene({"Loading", LOADING, BuildLoading});
    runtime.RegisterScene({"Login", LOGIN, BuildLogin});
    runtime.RegisterScene({"CreatePlayer", CREATE_PLAYER, BuildCreatePlayer});
    runtime.RegisterScene({"Main", MAIN, BuildMain});
    runtime.RegisterScene({"GamePlay", GAMEPLAY, BuildGamePlay});
}

}  // namespace Vantor::Scenes
