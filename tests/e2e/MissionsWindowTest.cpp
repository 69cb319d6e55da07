// The daily reward and the missions in the game's real window: the player claims today's reward, then goes
// from a watch-ads mission to a rewarded ad, watches it through the placeholder, closes it and claims the
// mission it completed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/mn/GameResourcesMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/daily/DailyRewardScreenTemplate.h"
#include "game/main/daily/UIDailyRewardController.h"
#include "game/main/mission/MissionDataSO.h"
#include "game/main/mission/MissionScreenTemplate.h"
#include "game/main/mission/UIMissionController.h"
#include "platform/ads/SimulatedAdsProvider.h"
#include "tests/e2e/WindowInput.h"
#include "tests/support/BackendSandbox.h"

using namespace Engine;
using Core::PlayFab::PlayFabMN;
using Vantor::Daily::UIDailyRewardController;
using Vantor::Main::TypeResource;
using Vantor::Main::VantorResourcesMN;
using namespace Vantor::Missions;

namespace {

std::shared_ptr<Core::GameResources::GameResourcesData> Resources() {
    auto data = std::make_shared<Core::GameResources::GameResourcesData>();
    for (const char* key : {"EXP", "LEVEL", "GOLD", "DIAMOND", "ENERGY", "ADS"}) {
        Core::GameResources::GameResourceInfo info;
        info.Name = info.Key = key;
        data->GameResourceInfos.push_back(info);
    }
    return data;
}

class MissionsWindow : public ::testing::Test {
protected:
    // Earlier tests of this program may have gone through the hub, which installs the shipped table.
    void SetUp() override {
        UIMissionController::ResetForTests();
        MissionDataSO::ResetForTests();
    }
    void TearDown() override {
        Core::UI::PanelTemplates::Clear();
        UIMissionController::ResetForTests();
        MissionDataSO::ResetForTests();
    }
    bool StepUntil(App& app, const std::function<bool()>& done) {
        return TestSupport::StepUntil([&app] { app.Step(1.0f / 60.0f); }, done, 3000);
    }
    // A real mouse click on the centre of the widget found by path or name.
    static bool Click(App& app, UiTestDriver& driver, const char* name) {
        return WindowTest::ClickOn(app, driver.Find(name));
    }

    TestSupport::BackendSandbox _sandbox;
};

}  // namespace

TEST_F(MissionsWindow, TheDailyRewardIsClaimedAndARewardedAdCompletesAMission) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    UiSystem::Install(app);
    MissionScreenTemplate::Register();
    Vantor::Daily::DailyRewardScreenTemplate::Register();
    auto resources = Resources();
    app.GetRuntime().Instantiate("Managers", [resources](Node& n) {
        PlayFabMN::Settings settings;
        settings.IsAutoLogin = true;
        settings.IsSingleOnline = false;
        n.AddBehaviour<PlayFabMN>(settings);
        n.AddBehaviour<Platform::Ads::SimulatedAdsProvider>();
        n.AddBehaviour<Core::Ads::AdsMN>();
    });
    auto* provider = app.GetRuntime().Find("Managers")->GetBehaviour<Platform::Ads::SimulatedAdsProvider>();
    ASSERT_TRUE(StepUntil(app, [] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
    app.GetRuntime().Instantiate("Resources", [resources](Node& n) {
        n.AddBehaviour<Core::GameResources::GameResourcesMN>()->Data = resources;
        n.AddBehaviour<VantorResourcesMN>(resources);
    });
    ASSERT_TRUE(StepUntil(app, [] { return Core::Ads::AdsMN::IsReadyShowRewardAd(); }));
    auto table = std::make_shared<MissionDataSO>();
    MissionData watch;
    watch.ID = "watch";
    watch.Description = "Watch an ad";
    watch.TypeMission = TypeMission::WatchAds;
    watch.RewardMissionInfo = {TypeRewardMission::Gold, 500, Inventory::Enums::ItemRarity::Common};
    table->MissionDatas = {watch};
    MissionDataSO::Init(table);
    UIMissionController::Init();
    UiTestDriver driver(app);

    // Today's reward: day 1, 100 diamonds.
    UIDailyRewardController::Open();
    driver.Step(2);
    ASSERT_TRUE(Click(app, driver, "Day1"));
    EXPECT_EQ(VantorResourcesMN::Diamond(), 100);
    EXPECT_EQ(UIDailyRewardController::StoredDailyReward(), 1);
    ASSERT_TRUE(Click(app, driver, "Day1"));  // claimed: nothing more today
    EXPECT_EQ(VantorResourcesMN::Diamond(), 100);
    ASSERT_TRUE(Click(app, driver, "UIDailyRewardController/Panel/BtnClose"));
    EXPECT_FALSE(UIDailyRewardController::IsOpen());

    // Go on the watch-ads mission shows a rewarded ad; its countdown pays one ad credit.
    UIMissionController::OpenDailyMission();
    driver.Step(2);
    // The list's one row (its cells are recycled, so it is found through the list).
    auto row = [] { return UIMissionController::Instance()->_uiMissionView->GetRow(0); };
    ASSERT_NE(row(), nullptr);
    ASSERT_TRUE(WindowTest::ClickOn(app, &row()->_btnGo->GetNode()));
    ASSERT_TRUE(provider->IsShowingAd());
    for (int i = 0; i < 80 && VantorResourcesMN::Ads() == 0; ++i) app.Step(0.1f);  // real-time countdown
    EXPECT_EQ(VantorResourcesMN::Ads(), 1);
    ASSERT_TRUE(WindowTest::ClickOn(app, "Managers/AdPlaceholder/Close"));
    EXPECT_FALSE(provider->IsShowingAd());

    // The list was rebuilt with the mission done: claim it.
    driver.Step(2);
    const int gold = VantorResourcesMN::Gold();
    ASSERT_NE(row(), nullptr);
    ASSERT_TRUE(WindowTest::ClickOn(app, &row()->_btnClaim->GetNode()));
    EXPECT_EQ(VantorResourcesMN::Gold(), gold + 500);
    ASSERT_EQ(UIMissionController::DailyMissions().size(), 1u);
    EXPECT_TRUE(UIMissionController::DailyMissions()[0].IsClaimed);
    app.GetRuntime().DestroyAll();
}
