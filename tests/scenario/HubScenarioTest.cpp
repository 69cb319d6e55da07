// The hub as the player meets it, headless against an embedded backend: the once-per-login start-up, the tab
// bar keeping one screen open, Play with enough and too little energy, and logging out back to the login.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/home/BossPreview.h"
#include "game/main/home/UIMainController.h"
#include "game/main/shop/UIShopController.h"
#include "game/main/hub/MainController.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/setting/UISettingController.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"
#include "game/scenes/AccountScenes.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameBootFixture.h"

using namespace Engine;
using Core::PlayFab::PlayFabMN;
using Vantor::Main::TypeResource;
using Vantor::Main::UIMainController;
using Vantor::Main::VantorResourcesMN;

namespace {

constexpr const char* START_UP_LINE = "Missions: progress loaded";
constexpr const char* HOME_PLAY = "UIMainController/Panel/BtnPlay";

class HubScenario : public TestSupport::GameBootFixture {
protected:
    // Every tutorial step: a player who has finished the tutorial.
    static std::vector<Vantor::Tutorial::TypeTutorial> AllSteps() {
        std::vector<Vantor::Tutorial::TypeTutorial> all;
        for (int i = 0; i < Vantor::Tutorial::TUTORIAL_STEP_COUNT; ++i)
            all.push_back(static_cast<Vantor::Tutorial::TypeTutorial>(i));
        return all;
    }
    // A guest who names a new player the first time, and goes straight to the hub afterwards. The new player
    // has done the tutorial steps `tutorialDone` (by default all, so no step covers the hub).
    void GuestToHub(const std::vector<Vantor::Tutorial::TypeTutorial>& tutorialDone = AllSteps()) {
        ASSERT_TRUE(Driver->Click("Canvas/Login/BtnGuest"));
        ASSERT_TRUE(StepUntil([&] {
            return (InScene(Vantor::Scenes::CREATE_PLAYER) || InScene(Vantor::Scenes::MAIN)) && !OverlayShown();
        }));
        if (InScene(Vantor::Scenes::CREATE_PLAYER)) {
            PlayFabMN::SetUserData(Vantor::Tutorial::UITutorialController::KEY_TUTORIAL_DONE, tutorialDone);
            Find("Canvas/InputPlayerName")->GetBehaviour<InputField>()->SetText("Hero");
            ASSERT_TRUE(Driver->Click("Canvas/BtnCreatePlayer"));
        }
        ASSERT_TRUE(WaitForHub());
    }
    // The hub is up once home has run its first frame and its tutorial check, and a step it opened has been
    // laid out (on the frame after).
    bool WaitForHub() {
        if (!StepUntil([&] { return InHub() && Shown(HOME_PLAY); })) return false;
        Driver->Step(3);
        return true;
    }

    bool TabOn(const char* name) const {
        Node* node = Find((std::string("Canvas/TabBar/") + name).c_str());
        return node && node->GetBehaviour<Toggle>()->IsOn();
    }
    Button* PlayButton() const {
        Node* node = Find(HOME_PLAY);
        static Button none;  // a missing home fails the checks on it instead of crashing
        return node ? node->GetBehaviour<Button>() : &none;
    }
    // Which of the hub's main screens exist now.
    std::vector<std::string> Screens() const {
        std::vector<std::string> open;
        for (const char* name : {"UIMainController", "UIShopController", "UIEquipmentController", "UIRuneController",
                                 "UILeaderboardController", "UIMapController", "UIMissionController"})
            if (Find(name)) open.push_back(name);
        return open;
    }
    static int Count(const LogCapture& log, const std::string& line) {
        auto entries = log.Entries();
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.Message == line; }));
    }
};

}  // namespace

TEST_F(HubScenario, StartUpRunsOncePerLoginAndPlaySpendsTheMapsEnergy) {
    LogCapture log;
    BootToLogin();
    GuestToHub({});
    EXPECT_EQ(Count(log, START_UP_LINE), 1);
    EXPECT_TRUE(Vantor::Main::MainController::IsInit());
    EXPECT_FALSE(Vantor::Equipment::UIEquipmentController::EquipmentItems.empty());  // the starting items
    EXPECT_TRUE(TabOn("TglMain"));
    EXPECT_EQ(Screens(), std::vector<std::string>{"UIMainController"});
    EXPECT_EQ(TextOf("UIMainController/Panel/TxtCurrentMapName"), "Mossy Meadow");
    // A fresh account is shown the first tutorial step on Play.
    {
        using Vantor::Tutorial::UITutorialController;
        ASSERT_TRUE(UITutorialController::IsOpen());
        const auto& step = UITutorialController::Instance()->Shown();
        EXPECT_EQ(step.TypeTutorial, Vantor::Tutorial::TypeTutorial::StartGame);
        EXPECT_EQ(step.Description,
                  Vantor::Tutorial::TutorialSteps::Step(Vantor::Tutorial::TypeTutorial::StartGame).Text);
        EXPECT_EQ(step.HighLight.Get(), Find(HOME_PLAY)->GetBehaviour<RectTransform>());
    }

    // Play on the first map (10 energy of 30): the energy goes, a played map is counted, the match loads.
    EXPECT_TRUE(PlayButton()->Interactable);
    EXPECT_EQ(VantorResourcesMN::Energy(), 30);
    ASSERT_TRUE(Driver->Click(HOME_PLAY));
    EXPECT_EQ(VantorResourcesMN::Energy(), 20);
    EXPECT_TRUE(OverlayShown());
    const auto& daily = Vantor::Missions::UIMissionController::DailyMissions();
    auto played = std::find_if(daily.begin(), daily.end(), [](const auto& m) { return m.ID == "daily_play_map"; });
    ASSERT_NE(played, daily.end());
    EXPECT_EQ(played->QuantityProgress, 1);
    // A second press while the match loads spends nothing.
    PlayButton()->OnClick.Invoke();
    EXPECT_EQ(VantorResourcesMN::Energy(), 20);
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::GAMEPLAY); }));
    EXPECT_TRUE(Vantor::Tutorial::UITutorialController::CheckDoneTutorial(Vantor::Tutorial::TypeTutorial::StartGame))
        << "Play in the spotlight took the click, and leaving the hub ended the step";

    // Back on the hub after the match: nothing is initialised again, home shows first.
    App->GetRuntime().LoadSceneAsync(Vantor::Scenes::MAIN);
    ASSERT_TRUE(WaitForHub());
    EXPECT_EQ(Count(log, START_UP_LINE), 1);
    EXPECT_EQ(VantorResourcesMN::Energy(), 20);
    EXPECT_TRUE(TabOn("TglMain"));
}

TEST_F(HubScenario, TheTabBarKeepsOneScreenAndReopensTheCurrentOneAfresh) {
    BootToLogin();
    GuestToHub();
    ASSERT_TRUE(Driver->Click("Canvas/TabBar/TglShop"));
    EXPECT_EQ(Screens(), std::vector<std::string>{"UIShopController"});
    EXPECT_TRUE(TabOn("TglShop"));
    EXPECT_FALSE(TabOn("TglMain"));

    // A new item's dot shows on the equipment tab until the equipment screen is open.
    Vantor::Notification::NotificationMN::Set(Vantor::Notification::TypeNotification::NewEquipment, true);
    Driver->Step();
    EXPECT_TRUE(Shown("Canvas/TabBar/TglEquipment/RedDot"));
    ASSERT_TRUE(Driver->Click("Canvas/TabBar/TglEquipment"));
    EXPECT_EQ(Screens(), std::vector<std::string>{"UIEquipmentController"});
    EXPECT_FALSE(Shown("Canvas/TabBar/TglEquipment/RedDot"));
    Driver->Step();
    EXPECT_TRUE(Shown("UIEquipmentController/Panel/Slots"));
    // The equipment screen's merge button opens merge in its place; merge's back button returns to it.
    ASSERT_TRUE(Driver->Click("UIEquipmentController/Panel/BtnMerge"));
    Driver->Step();
    EXPECT_TRUE(Find("UIMergeController"));
    EXPECT_FALSE(Find("UIEquipmentController"));
    ASSERT_TRUE(Driver->Click("UIMergeController/Panel/BtnBack"));
    Driver->Step();
    EXPECT_EQ(Screens(), std::vector<std::string>{"UIEquipmentController"});
    EXPECT_FALSE(Find("UIMergeController"));

    // Merge, opened from the equipment screen, takes its place and leaves the equipment tab chosen.
    ASSERT_TRUE(Driver->Click("UIEquipmentController/Panel/BtnMerge"));
    EXPECT_TRUE(Find("UIMergeController"));
    EXPECT_FALSE(Find("UIEquipmentController"));
    EXPECT_TRUE(TabOn("TglEquipment"));
    EXPECT_TRUE(Driver->Click("Canvas/TabBar/TglEquipment"));  // the chosen tab ignores a tap
    EXPECT_TRUE(Find("UIMergeController"));

    // The top bar's shortcut opens the shop and shows its tab; pressed again on the shop it makes it anew.
    ASSERT_TRUE(Driver->Click("Canvas/TopBar/BtnAddGold"));
    EXPECT_EQ(Screens(), std::vector<std::string>{"UIShopController"});
    EXPECT_TRUE(TabOn("TglShop"));
    EXPECT_FALSE(TabOn("TglEquipment"));
    auto first = Vantor::Shop::UIShopController::Instance();
    ASSERT_TRUE(Driver->Click("Canvas/TopBar/BtnAddDiamond"));
    Driver->Step();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(Vantor::Shop::UIShopController::IsOpen());

    for (const char* tab : {"TglRune", "TglLeaderboard", "TglMain"}) ASSERT_TRUE(Driver->Click(std::string("Canvas/TabBar/") + tab));
    EXPECT_EQ(Screens(), std::vector<std::string>{"UIMainController"});

    // A popup opened from home closes with home when another tab is chosen.
    ASSERT_TRUE(Driver->Click("UIMainController/Panel/BtnMissionDaily"));
    EXPECT_EQ(Screens(), (std::vector<std::string>{"UIMainController", "UIMissionController"}));
    ASSERT_TRUE(Driver->Click("Canvas/TabBar/TglShop"));
    EXPECT_EQ(Screens(), std::vector<std::string>{"UIShopController"});
}

TEST_F(HubScenario, PlayIsRefusedWhenTheEnergyDoesNotPayTheChosenMap) {
    BootToLogin();
    GuestToHub();
    // 11 energy pays the first map (10) but not the second (12).
    VantorResourcesMN::AdjustResource(TypeResource::ENERGY, -19);
    EXPECT_TRUE(PlayButton()->Interactable);

    // Choosing the second map: home shows it and shuts Play without waiting for an energy change.
    ASSERT_TRUE(Driver->Click("UIMainController/Panel/BtnOpenMap"));
    ASSERT_TRUE(Vantor::Map::UIMapController::IsOpen());
    Vantor::Map::UIMapController::IndexCurrentMap = 1;
    Vantor::Map::UIMapController::Close();
    EXPECT_EQ(TextOf("UIMainController/Panel/TxtCurrentMapName"), "Bone Crypt");
    EXPECT_FALSE(PlayButton()->Interactable);

    // Play pressed anyway spends nothing and stays on the hub.
    Find("UIMainController")->GetBehaviour<UIMainController>()->Play();
    for (int i = 0; i < 10; ++i) Driver->Step();
    EXPECT_EQ(VantorResourcesMN::Energy(), 11);
    EXPECT_TRUE(InScene(Vantor::Scenes::MAIN));
    EXPECT_FALSE(OverlayShown());

    // A map index outside the table shows the nearest map rather than failing.
    Vantor::Map::UIMapController::IndexCurrentMap = 99;
    ASSERT_TRUE(Driver->Click("UIMainController/Panel/BtnOpenMap"));
    Vantor::Map::UIMapController::Close();
    EXPECT_EQ(TextOf("UIMainController/Panel/TxtCurrentMapName"), "Haunted Grove");
    EXPECT_FALSE(PlayButton()->Interactable);
}

TEST_F(HubScenario, LogoutEndsTheSessionAndTheNextLoginStartsTheHubAgain) {
    LogCapture log;
    BootToLogin();
    GuestToHub();
    PlayFabMN::SaveLoginInfoCustomID(true);
    ASSERT_TRUE(Driver->Click("Canvas/TopBar/BtnSetting"));
    ASSERT_TRUE(Shown("UISettingController/Panel"));
    ASSERT_TRUE(Driver->Click("UISettingController/Panel/BtnLogout"));
    ASSERT_TRUE(Shown("UISettingController/PanelConfirmLogout"));
    ASSERT_TRUE(Driver->Click("UISettingController/PanelConfirmLogout/BtnCancelLogout"));
    EXPECT_FALSE(Shown("UISettingController/PanelConfirmLogout"));
    ASSERT_TRUE(Driver->Click("UISettingController/Panel/BtnLogout"));
    ASSERT_TRUE(Driver->Click("UISettingController/PanelConfirmLogout/BtnConfirmLogout"));
    ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::LOGIN) && !OverlayShown(); }));

    EXPECT_FALSE(Vantor::Main::MainController::IsInit());
    EXPECT_FALSE(PlayFabMN::IsLogin());
    Core::Login::LoginInfo saved;
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(saved));
    EXPECT_FALSE(saved.IsAutoLogin);
    // No device mark is written any more: the account is free for another device.
    const std::string playerId = PlayFabMN::Data().AccountInfo.PlayFabId;
    const auto markedAt = Service->Store().GetUserData(playerId, {}, false).at(PlayFabMN::KEY_LAST_DEVICE_LOGIN).LastUpdated;
    for (int i = 0; i < 700; ++i) Driver->Step();
    EXPECT_TRUE(InScene(Vantor::Scenes::LOGIN));
    EXPECT_EQ(Service->Store().GetUserData(playerId, {}, false).at(PlayFabMN::KEY_LAST_DEVICE_LOGIN).LastUpdated,
              markedAt);

    // Logging in again runs the hub's start-up again.
    GuestToHub();
    EXPECT_EQ(Count(log, START_UP_LINE), 2);
}

TEST_F(HubScenario, HomesBossWalksToTheOtherEndStrikesAndTurnsAndTheSecondHintLeadsToTheAchievements) {
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    // The first step was done on an earlier visit.
    BootToLogin();
    GuestToHub({TypeTutorial::StartGame});
    ASSERT_TRUE(UITutorialController::IsOpen());
    EXPECT_EQ(UITutorialController::Instance()->Shown().TypeTutorial, TypeTutorial::AchievementMission);
    EXPECT_EQ(UITutorialController::Instance()->Shown().Description,
              Vantor::Tutorial::TutorialSteps::Step(TypeTutorial::AchievementMission).Text);
    ASSERT_TRUE(Driver->Click("UIMainController/Panel/BtnMissionAchievement"));
    EXPECT_TRUE(Vantor::Missions::UIMissionController::IsOpen()) << "the spotlit button takes the click";
    EXPECT_EQ(Vantor::Missions::UIMissionController::MissionCategory(), Vantor::Missions::TypeMissionCategory::Achievement);
    EXPECT_FALSE(UITutorialController::IsOpen());
    Driver->Step();
    EXPECT_TRUE(UITutorialController::CheckDoneTutorial(TypeTutorial::AchievementMission));

    // The walk takes 3 s from one mark to the other, then the boss strikes for 1 s, rests and turns round.
    auto* boss = Find("UIMainController/Panel/Boss")->GetBehaviour<Vantor::Main::BossPreview>();
    auto* rect = boss->GetNode().GetBehaviour<RectTransform>();
    const glm::vec2 start = Find("UIMainController/Panel/StartBossWalk")->GetBehaviour<RectTransform>()->AnchoredPosition;
    const glm::vec2 end = Find("UIMainController/Panel/EndBossWalk")->GetBehaviour<RectTransform>()->AnchoredPosition;
    EXPECT_EQ(boss->CurrentAnimation(), "Walk");
    EXPECT_LT(rect->AnchoredPosition.x, end.x);
    ASSERT_TRUE(StepUntil([&] { return boss->CurrentAnimation() == "Attack"; }, 60));
    EXPECT_EQ(rect->AnchoredPosition, end);
    EXPECT_FALSE(boss->IsTurned());
    ASSERT_TRUE(StepUntil([&] { return boss->IsTurned(); }, 30));
    ASSERT_TRUE(StepUntil([&] { return rect->AnchoredPosition.x < end.x; }, 5));
    EXPECT_EQ(boss->CurrentAnimation(), "Walk");
    ASSERT_TRUE(StepUntil([&] { return boss->CurrentAnimation() == "Attack"; }, 60));
    EXPECT_EQ(rect->AnchoredPosition, start);
}
