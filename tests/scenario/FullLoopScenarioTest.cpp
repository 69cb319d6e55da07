// The whole loop headless against an embedded backend, twice in one run on a fixed step and a seeded random
// stream: boot, guest login, player creation, the hub, Play, a match, the end panel with its rewards, and back
// in the hub with the new gold, experience and map progress, checked against the backend's records after each
// match. The first match is won by a strong hero on the first map; then the newly unlocked map is chosen on
// the map screen and the second match is given up on the pause panel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ecs/Query.h"
#include "engine/app/App.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/mn/GameResourceInfo.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/map/MapScreenTemplate.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/gameplay/skill/UISkillsController.h"
#include "game/login/UILogin.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/tutorial/UITutorialController.h"
#include "game/scenes/AccountScenes.h"
#include "game/scenes/GameScenes.h"
#include "platform/ads/SimulatedAdsProvider.h"
#include "tests/support/GameBootFixture.h"

using namespace Vantor;
using Core::PlayFab::PlayFabMN;
using EndGame::UIEndGameController;
using GamePlay::GamePlayController;
using Main::VantorResourcesMN;
using Map::UIMapController;

namespace {

constexpr const char* GAMEPLAY = "VantorECS/Scenes/GamePlay";

class FullLoopScenario : public TestSupport::GameBootFixture {
protected:
    // What a match ended with, read on its end panel.
    struct Ending {
        bool IsWin = false;
        int Gold = 0;
        float RewardExp = 0;
    };

    // Every frame is one of the app's fixed steps, as the battle is played on.
    FullLoopScenario() : GameBootFixture(Engine::AppConfig{}.FixedStep) {}

    void SetUp() override {
        setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
        GameBootFixture::SetUp();
        Engine::Random::SetRunSeed(2026);
        Boot();
        _step = App->Config().FixedStep;
    }
    void TearDown() override {
        GameBootFixture::TearDown();
        unsetenv("VANTOR_DATA_DIR");
    }

    Platform::Ads::SimulatedAdsProvider* Ads() const {
        Engine::Node* node = Find("Init/AdsProvider");
        return node ? node->GetBehaviour<Platform::Ads::SimulatedAdsProvider>() : nullptr;
    }

    // The backend's records of the player, by key.
    std::map<std::string, Platform::Backend::UserDataRecord> Stored() const {
        return Service->Store().GetUserData(PlayFabMN::Data().AccountInfo.PlayFabId, {}, false);
    }
    double StoredResource(const char* key) const {
        auto records = Stored();
        Core::GameResources::GameResourceInfo info;
        if (!records.count(key) || !Engine::Json::FromText(records[key].Value, info)) return -1;
        return info.Value;
    }
    std::string StoredText(const char* key) const {
        auto records = Stored();
        return records.count(key) ? records[key].Value : std::string();
    }

    // A guest's first start: login, the new player's name, then the hub.
    void LogInAsNewGuest() {
        ASSERT_TRUE(StepUntil([&] { return InScene(Scenes::LOGIN) && !OverlayShown(); }));
        Find("Canvas/Login")->GetBehaviour<Login::UILogin>()->LoginGuest();
        ASSERT_TRUE(StepUntil([&] { return InScene(Scenes::CREATE_PLAYER) && !OverlayShown(); }));
        ASSERT_TRUE(Driver->Type("Canvas/InputPlayerName", "Looper"));
        ASSERT_TRUE(Driver->Click("Canvas/BtnCreatePlayer"));
        ASSERT_TRUE(StepUntil([&] { return InHub(); }));
    }

    // Presses Play and plays until the end panel opens: `shape` changes the hero's stats once its entity
    // exists, and coins fly to the hero from anywhere; level-up choices take their first card; `onFrame` runs after every battle frame. The battle
    // runs on plain fixed steps.
    Ending PlayMatch(void (*shape)(GamePlay::StatusComponent&), const std::function<void()>& onFrame = {}) {
        Ending ending;
        EXPECT_TRUE(Driver->Click("UIMainController/Panel/BtnPlay"));
        EXPECT_TRUE(StepUntil([&] { return InScene(GAMEPLAY) && UIEndGameController::HasInstance(); }));
        auto heroes = App->World().Query().All<GamePlay::PlayerTagComponent, GamePlay::StatusComponent>().Build();
        bool shaped = false;
        for (int i = 0; i < static_cast<int>(400.0f / _step); ++i) {
            auto panel = UIEndGameController::Instance();
            if (panel && panel->IsOpen()) break;
            App->Step(_step);
            if (!shaped && !heroes.IsEmpty()) {
                heroes.ForEach<GamePlay::StatusComponent>(shape);
                GamePlayController::AdjustDistanceCollectLoot(100);  // every coin comes to the hero
                shaped = true;
            }
            // Level-ups: the first card is picked; an ad on the way is closed.
            auto skills = Skill::UISkillsController::Instance();
            if (skills && skills->IsPanelOpen() && !skills->UiSkillDetails.empty() && skills->UiSkillDetails[0])
                skills->UiSkillDetails[0]->BtnChoose->OnClick.Invoke();
            if (Ads() && Ads()->IsShowingAd()) Ads()->CloseAd();
            if (onFrame) onFrame();
        }
        auto panel = UIEndGameController::Instance();
        EXPECT_TRUE(panel && panel->IsOpen());
        if (!panel || !panel->IsOpen()) return ending;
        ending = {panel->IsWin(), GamePlayController::Gold(), GamePlayController::RewardExp()};
        return ending;
    }

    // Closes the interstitial the end panel asked for, presses Continue (through the first match's hint
    // spotlight) and waits for the hub.
    void ContinueToHub() {
        if (Ads() && Ads()->IsShowingAd()) Ads()->CloseAd();
        for (int i = 0; i < 10; ++i) Driver->Step();  // a hint over Continue lays out its spotlight
        ASSERT_TRUE(Driver->Click("UIEndGameController/Panel/BtnContinue"));
        ASSERT_TRUE(StepUntil([&] { return InHub(); }));
    }

    // The resources and map records agree with what the game shows and holds.
    void ExpectRecords(double gold, int level, double exp, int unlock, int current) {
        EXPECT_EQ(VantorResourcesMN::GetResourceAmount(Main::TypeResource::GOLD), gold);
        EXPECT_EQ(VantorResourcesMN::Level(), level);
        EXPECT_NEAR(VantorResourcesMN::GetResourceAmount(Main::TypeResource::EXP), exp, 1e-3);
        EXPECT_EQ(TextOf("Canvas/TopBar/TxtGold"), Core::Extension::ExtensionMN::FormatN0(VantorResourcesMN::Gold()));
        EXPECT_EQ(UIMapController::IndexMapUnlock, unlock);
        EXPECT_EQ(UIMapController::IndexCurrentMap, current);
        EXPECT_TRUE(StepUntil([&] {
            return StoredResource("GOLD") == gold && StoredText(UIMapController::KEY_INDEX_MAP_UNLOCK) ==
                                                          (unlock > 0 ? std::to_string(unlock) : std::string());
        })) << "stored gold " << StoredResource("GOLD") << ", unlock " << StoredText(UIMapController::KEY_INDEX_MAP_UNLOCK);
        EXPECT_EQ(StoredResource("LEVEL"), level);
        EXPECT_NEAR(StoredResource("EXP"), exp, 1e-3);
        if (unlock > 0 || current > 0) {
            EXPECT_EQ(StoredText(UIMapController::KEY_INDEX_CURRENT_MAP), std::to_string(current));
        }
    }

    // Experience paid into (level, exp): the same level with the gain added, or a higher level.
    static void ExpectExpGain(int levelBefore, double expBefore, int level, double exp, double gain) {
        if (level == levelBefore) {
            EXPECT_NEAR(exp, expBefore + gain, 1e-3);
        } else {
            EXPECT_GT(level, levelBefore);
        }
    }

    float _step = 1.0f / 60.0f;
};

}  // namespace

TEST_F(FullLoopScenario, TwoMatchesFromLoginPayTheirRewardsAndCarryTheMapProgressBackToTheHub) {
    LogInAsNewGuest();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(UIMapController::IndexMapUnlock, 0);  // a new player: map 0 unlocked and chosen
    EXPECT_EQ(UIMapController::IndexCurrentMap, 0);
    const double gold0 = VantorResourcesMN::GetResourceAmount(Main::TypeResource::GOLD);
    const int level0 = VantorResourcesMN::Level();
    const double exp0 = VantorResourcesMN::GetResourceAmount(Main::TypeResource::EXP);

    // Match 1: a hero nothing can stop clears the first map.
    const Ending first = PlayMatch([](GamePlay::StatusComponent& s) {
        s.CurrentStatus.Damage = s.MaxStatus.Damage = 1e5f;
        s.CurrentStatus.AttackSpeed = s.MaxStatus.AttackSpeed = 8;
        s.CurrentStatus.Range = s.MaxStatus.Range = 12;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = 1e7f;
    });
    ASSERT_TRUE(first.IsWin);
    EXPECT_GT(first.Gold, 0);
    EXPECT_GT(first.RewardExp, 0.0f);
    EXPECT_EQ(UIMapController::IndexMapUnlock, 1);
    ContinueToHub();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    const double gold1 = gold0 + first.Gold;
    EXPECT_EQ(VantorResourcesMN::GetResourceAmount(Main::TypeResource::GOLD), gold1);
    const int level1 = VantorResourcesMN::Level();
    const double exp1 = VantorResourcesMN::GetResourceAmount(Main::TypeResource::EXP);
    ExpectExpGain(level0, exp0, level1, exp1, first.RewardExp);
    ExpectRecords(gold1, level1, exp1, 1, 0);

    // The unlocked map is chosen on the map screen, opened from home (once home's own hint is put away).
    StepUntil([] { return Tutorial::UITutorialController::IsOpen(); }, 30);  // home may or may not show one
    if (Tutorial::UITutorialController::IsOpen()) Tutorial::UITutorialController::Close(0.0f);
    ASSERT_TRUE(StepUntil([] { return !Tutorial::UITutorialController::IsOpen(); }, 30));
    ASSERT_TRUE(StepUntil([&] {
        return Shown("UIMainController/Panel/BtnOpenMap");
    }));
    ASSERT_TRUE(Driver->Click("UIMainController/Panel/BtnOpenMap"));
    ASSERT_TRUE(StepUntil([] { return UIMapController::IsOpen(); }));
    auto& screen = *UIMapController::Instance();
    Driver->Step();
    // A slow swipe of half a card: the glide after it leaves the second card nearest the middle.
    ASSERT_TRUE(Driver->Drag("UIMapController/Panel/Scroll", {-Map::MapScreenTemplate::CARD_SPACING * 0.5f, 0}, 30));
    ASSERT_TRUE(StepUntil([&] { return screen.CenteredIndex() == 1 && !screen.IsSnapping(); }, 200));
    for (int i = 0; i < 60; ++i) Driver->Step();  // the snap settles
    EXPECT_EQ(screen.CenteredIndex(), 1);
    EXPECT_NEAR(screen._scroll->Offset().x, Map::MapScreenTemplate::CARD_SPACING, 0.5f);
    ASSERT_TRUE(Driver->Click("UIMapController/Panel/BtnChoose"));
    EXPECT_FALSE(UIMapController::IsOpen());
    EXPECT_EQ(UIMapController::IndexCurrentMap, 1);
    EXPECT_EQ(TextOf("UIMainController/Panel/TxtCurrentMapName"), "Bone Crypt");

    // Match 2 on the second map: given up on the pause panel after a few seconds.
    int frames = 0;
    const Ending second = PlayMatch(
        [](GamePlay::StatusComponent& s) { s.CurrentStatus.Hp = s.MaxStatus.Hp = 1e7f; },
        [&] {
            if (++frames != static_cast<int>(20.0f / _step)) return;
            EXPECT_TRUE(Driver->Click("UIGamePlayController/Panel/BtnPause"));
            EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
            EXPECT_TRUE(Driver->Click("UIPauseController/Panel/BtnSurrender"));
            EXPECT_TRUE(Driver->Click("UIPauseController/Panel/PanelSurrender/Box/BtnConfirmSurrender"));
        });
    EXPECT_FALSE(second.IsWin);
    EXPECT_GE(GamePlayController::CurrentTime(), 19);
    EXPECT_EQ(GamePlayController::MapData().Name, "Bone Crypt");
    ContinueToHub();
    const double gold2 = gold1 + second.Gold;
    const int level2 = VantorResourcesMN::Level();
    const double exp2 = VantorResourcesMN::GetResourceAmount(Main::TypeResource::EXP);
    EXPECT_EQ(VantorResourcesMN::GetResourceAmount(Main::TypeResource::GOLD), gold2);
    ExpectExpGain(level1, exp1, level2, exp2, second.RewardExp);
    ExpectRecords(gold2, level2, exp2, 1, 1);  // a loss unlocks nothing
}
