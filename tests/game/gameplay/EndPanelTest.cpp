// The end panel of a match, headless against an embedded backend with the player's resources: the win and
// loss pages with their rewards and kill line, gold and experience paid once, the mission feeds, the map
// unlock after a win with its records, the end-of-match hint, and Continue back to the hub.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/gameplay/BattleScreensTemplate.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/main/tutorial/UITutorialController.h"
#include "tests/game/core/mn/ResourcesFixture.h"
#include "tests/support/MissionTable.h"

using namespace Vantor;
using Core::PlayFab::PlayFabMN;
using EndGame::UIEndGameController;
using GamePlay::GamePlayController;
using Main::TypeResource;
using Main::VantorResourcesMN;
using Map::UIMapController;

namespace {

class EndPanel : public ResourcesTest::ResourcesFixture {
protected:
    std::shared_ptr<Map::MapDataSO> maps = std::make_shared<Map::MapDataSO>();
    Engine::LogCapture log;

    void SetUp() override {
        ResourcesFixture::SetUp();
        StartManagers();  // gold 100, experience 0 with levels at 10 and 20
        Tutorial::TutorialOverlayTemplate::Register();
        Tutorial::UITutorialController::TutorialsDone.clear();
        Tutorial::UITutorialController::TutorialInfo = {};
        _app->GetRuntime().RegisterScene({"Main", "Test/Main", [](Engine::Runtime&) {}});
        // Two rows each: the counters alone never win the match.
        maps->MapDatas = {MatchTest::MakeMap({30, 30}, "a"), MatchTest::MakeMap({30, 30}, "b"),
                          MatchTest::MakeMap({30, 30}, "c")};
    }
    void TearDown() override {
        ResourcesFixture::TearDown();
        Core::UI::PanelTemplates::Clear();
        Tutorial::UITutorialController::TutorialsDone.clear();
        UIMapController::IndexCurrentMap = 0;
        UIMapController::IndexMapUnlock = 0;
    }

    // The battle's screens and a match on map `current` with maps up to `unlock` unlocked; then the match
    // earned `gold`, `rewardExp` and `kills`.
    UIEndGameController& StartMatch(int current, int unlock, int gold = 0, float rewardExp = 0, int kills = 0) {
        UIMapController::IndexCurrentMap = current;
        UIMapController::IndexMapUnlock = unlock;
        GamePlay::BattleScreensTemplate::Build(_app->GetRuntime());
        _app->GetRuntime().Instantiate("GamePlay", [&](Engine::Node& n) {
            auto* controller = n.AddBehaviour<GamePlayController>();
            controller->SetMapData(maps);
            controller->SetMonsterData(MatchTest::MakeMonsters());
        });
        Frames(1);
        GamePlayController::AdjustGold(gold);
        GamePlayController::AdjustRewardExp(rewardExp);
        GamePlayController::AdjustQuantityKillMonsters(kills);
        return *UIEndGameController::Instance();
    }
    std::string TextOf(const char* path) const {
        Engine::Node* node = _app->GetRuntime().Find(path);
        auto* text = node ? node->GetBehaviour<Engine::Text>() : nullptr;
        return text ? text->Content : std::string("<missing>");
    }
    bool Shown(const char* path) const {
        Engine::Node* node = _app->GetRuntime().Find(path);
        return node && node->ActiveInHierarchy();
    }
};

TEST_F(EndPanel, AWinOrALossShowsItsPagePaysOnceAndFeedsTheMissions) {
    struct Case {
        bool IsWin;
        const char* Page;
        const char* OtherPage;
        const char* Hint;
    };
    for (const Case& c : {Case{true, "PanelWin", "PanelLose", UIEndGameController::HINT_WIN},
                          Case{false, "PanelLose", "PanelWin", UIEndGameController::HINT_LOSE}}) {
        SCOPED_TRACE(c.IsWin ? "win" : "loss");
        const double gold = VantorResourcesMN::GetResourceAmount(TypeResource::GOLD);
        const int level = VantorResourcesMN::Level();
        const double exp = VantorResourcesMN::GetResourceAmount(TypeResource::EXP);
        using Vantor::Missions::TypeMission;
        TestSupport::MissionTable missions{TypeMission::SurviveTime,  TypeMission::KillMonster,
                                           TypeMission::KillBoss,     TypeMission::UpgradeSkill,
                                           TypeMission::UnlockAllSkill, TypeMission::ClearMap};
        auto& panel = StartMatch(0, 0, 1234, 12.5f, 7);
        log.Clear();
        UIEndGameController::OpenPanel(c.IsWin);

        EXPECT_TRUE(Shown("UIEndGameController/Panel"));
        EXPECT_TRUE(Shown((std::string("UIEndGameController/Panel/") + c.Page).c_str()));
        EXPECT_FALSE(Shown((std::string("UIEndGameController/Panel/") + c.OtherPage).c_str()));
        EXPECT_EQ(TextOf("UIEndGameController/Panel/RewardGold/TxtQuantity"), "1,234");
        EXPECT_EQ(TextOf("UIEndGameController/Panel/RewardExp/TxtQuantity"), "12");  // 12.5 to even
        EXPECT_EQ(TextOf("UIEndGameController/Panel/TxtQuantityKillMonsters"), "You already kill 7 monster.");
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(GamePlay::GamePlaySystemGroup::Of(_app->World()).Enabled);

        // Paid in full, the unrounded experience too: 12.5 more raises a level at 10.
        EXPECT_EQ(VantorResourcesMN::GetResourceAmount(TypeResource::GOLD), gold + 1234);
        EXPECT_EQ(VantorResourcesMN::Level() * 10 + VantorResourcesMN::GetResourceAmount(TypeResource::EXP),
                  level * 10 + exp + 12.5);
        // The six kinds are fed at once; those that made no progress (0) are dropped.
        using Progress = std::vector<std::pair<std::string, int>>;
        const Progress fed = c.IsWin ? Progress{{"KillMonster", 7}, {"ClearMap", 1}} : Progress{{"KillMonster", 7}};
        EXPECT_EQ(missions.Progress(), fed);
        // The end-of-match hint, over Continue, once on this account: the win case came first.
        const auto& hint = Tutorial::UITutorialController::TutorialInfo;
        if (c.IsWin) {
            EXPECT_EQ(hint.TypeTutorial, Tutorial::TypeTutorial::FirstLose);
            EXPECT_EQ(hint.Description, c.Hint);
            EXPECT_TRUE(hint.HaveHand);
            EXPECT_EQ(hint.HighLight.Get(), panel._btnContinue->GetNode().GetBehaviour<Engine::RectTransform>());
        } else {
            EXPECT_NE(hint.Description, c.Hint);  // done by then: not shown again
        }
        EXPECT_EQ(UIMapController::IndexMapUnlock, c.IsWin ? 1 : 0);

        // Another ending of the same match (the hero falls behind the panel) changes nothing.
        UIEndGameController::OpenPanel(!c.IsWin);
        EXPECT_EQ(VantorResourcesMN::GetResourceAmount(TypeResource::GOLD), gold + 1234);
        EXPECT_EQ(panel.IsWin(), c.IsWin);
        EXPECT_EQ(panel.OpenCount(), 1);
        EXPECT_TRUE(Shown((std::string("UIEndGameController/Panel/") + c.Page).c_str()));
        EXPECT_EQ(missions.Progress(), fed);

        for (const char* root : {"UIGamePlayController", "UIPauseController", "UIEndGameController", "GamePlay"})
            _app->GetRuntime().Find(root)->Destroy();
        Engine::Time::SetTimeScale(1);
        Tutorial::UITutorialController::Close(0.0f);  // the player goes on: the step is done
        Frames(3);
        if (c.IsWin) {
            EXPECT_TRUE(Tutorial::UITutorialController::CheckDoneTutorial(Tutorial::TypeTutorial::FirstLose));
        }
    }
}

TEST_F(EndPanel, AWinUnlocksTheNextMapOnlyFromTheHighestUnlockedOneBelowTheLast) {
    struct Case {
        const char* What;
        int Current, Unlock, UnlockAfter;
        bool Saved;
    };
    for (const Case& c : {Case{"the newest map", 0, 0, 1, true}, Case{"an older map", 0, 1, 1, false},
                          Case{"the last map", 2, 2, 2, false}}) {
        SCOPED_TRACE(c.What);
        StartMatch(c.Current, c.Unlock);
        log.Clear();
        UIEndGameController::OpenPanel(true);
        EXPECT_EQ(UIMapController::IndexMapUnlock, c.UnlockAfter);
        EXPECT_EQ(UIMapController::IndexCurrentMap, c.Current);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "Map records saved"), c.Saved);
        if (c.Saved) {
            ASSERT_TRUE(StepUntil([&] { return Stored().count(UIMapController::KEY_INDEX_MAP_UNLOCK) > 0; }));
            auto stored = Stored();
            EXPECT_EQ(stored[UIMapController::KEY_INDEX_MAP_UNLOCK].Value, std::to_string(c.UnlockAfter));
            EXPECT_EQ(stored[UIMapController::KEY_INDEX_CURRENT_MAP].Value, std::to_string(c.Current));
        }
        for (const char* root : {"UIGamePlayController", "UIPauseController", "UIEndGameController", "GamePlay"})
            _app->GetRuntime().Find(root)->Destroy();
        Frames(1);
    }
}

TEST_F(EndPanel, ContinueTakesOnePressAndReturnsToTheHubWithTimeRunning) {
    StartMatch(0, 0, 10);
    UIEndGameController::OpenPanel(false);
    Engine::Ref<Engine::Button> button = UIEndGameController::Instance()->_btnContinue;
    ASSERT_TRUE(button && button->Interactable);
    button->OnClick.Invoke();
    EXPECT_FALSE(button->Interactable);  // the pointer cannot press it again
    ASSERT_TRUE(StepUntil([&] { return _app->GetRuntime().IsActiveScene("Main"); }));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GamePlayController::HasInstance());
    EXPECT_FALSE(UIEndGameController::HasInstance());
}

}  // namespace
