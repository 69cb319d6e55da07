/*
 * Runs the ads manager against a simulated provider in an app that is stepped by hand, so loading,
 * retrying, showing and closing happen at known moments of game time. A test first sets up the
 * provider's failures, then starts the manager, then steps frames and compares request counts,
 * live ads and log lines. The order matters because the manager begins its work in the first
 * frames after it is created. The manager's calls are static, and game time, reachability and the
 * key-value store are shared by the process, so the fixture sets them up and puts them back around
 * each test.
 */
#include "game/core/ads/AdsMN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/AppFocus.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/Reachability.h"
#include "platform/ads/SimulatedAdsProvider.h"

namespace fs = std::filesystem;
using namespace Core::Ads;
using Platform::Ads::SimulatedAdsProvider;

namespace {

// A power of two, so 5 s is exactly 320 frames of game time.
constexpr float FRAME = 1.0f / 64.0f;

const char* INTER = "unit/inter";
const char* VIDEO = "unit/video";
const char* BANNER = "unit/banner";
const char* REWARDED = "unit/rewarded";
const char* APP_OPEN = "unit/app-open";

// Fills in the ids of both platforms, so a test can prove that the iOS ones are never requested
// while the Android ones are.
AdsData TestData() {
    AdsData data;
    data._interstitialAndroid = std::string("  ") + INTER + "\n";  // trimmed
    data._interstitialVideoAndroid = VIDEO;
    data._bannerAndroid = BANNER;
    data._rewardedAndroid = REWARDED;
    data._appOpenAndroid = APP_OPEN;
    data._interstitialIOS = "ios/inter";
    data._interstitialVideoIOS = "ios/video";
    data._bannerIOS = "ios/banner";
    data._rewardedIOS = "ios/rewarded";
    data._appOpenIOS = "ios/app-open";
    return data;
}

// Gives each test its own app, provider, store folder and log record. The manager is not created
// here, because many tests must prepare the provider or the data first.
class AdsMNTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantor-ads-XXXXXX").string();
        // mkdtemp writes the folder's name over the six X characters in place, so it needs the
        // string's own writable buffer, and the path is copied only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        Engine::KeyValueStore::OpenDefault(_folder / Engine::KeyValueStore::FILE_NAME);
        Engine::Time::Reset();
        Engine::Reachability::Set(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Puts a message and its game time at the same index of lines and lineTimes, which lets a
        // test look up when something was logged. The errors list holds only a part of the
        // messages, so its indices do not match the other two.
        _sink = Engine::Log::AddSink([this](const Engine::LogEntry& e) {
            lines.push_back(e.Message);
            if (e.Level == Engine::LogLevel::Error) errors.push_back(e.Message);
            lineTimes.push_back(Engine::Time::TotalTime());
        });
        Engine::Node* node = app.GetRuntime().CreateNode("AdsProvider");
        // Keeps the provider through the scene changes of the banner test; the manager's node gets
        // the same treatment.
        node->DontDestroyOnLoad();
        provider = node->AddBehaviour<SimulatedAdsProvider>();
    }
    void TearDown() override {
        // Goes first, because the sink writes into members of this fixture and must not outlive
        // them.
        Engine::Log::RemoveSink(_sink);
        // The nodes end before the store closes, so whatever a behaviour does while ending still
        // finds the store open.
        app.GetRuntime().DestroyAll();
        Engine::KeyValueStore::CloseDefault();
        Engine::Reachability::Set(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Time::Reset();
        std::error_code error;
        // The overload with an error code does not throw, so a folder that can't be removed does
        // not fail a test that passed.
        fs::remove_all(_folder, error);
    }

    // No frame runs between adding the manager and giving it its data, so its first frame already
    // works with the ids of the test. Callers can change further settings on the returned pointer
    // before they step.
    AdsMN* StartManager(AdsData data = TestData()) {
        Engine::Node* node = app.GetRuntime().CreateNode("AdsMN");
        node->DontDestroyOnLoad();
        auto* manager = node->AddBehaviour<AdsMN>();
        manager->SetAdsData(data);
        return manager;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(FRAME);
    }
    // Steps until every Android unit has a loaded ad (or a long time passed).
    void UntilLoaded() {
        // 600 frames are 9.375 s of game time, enough for a load, one retry after 5 s and its
        // answer. A failed ASSERT leaves only this helper, and the calling test goes on with the
        // failure recorded.
        for (int i = 0; i < 600 && !AllLoaded(); ++i) Frames(1);
        ASSERT_TRUE(AllLoaded());
    }
    // Looks at the four full-screen units only; the banner is not waited for.
    bool AllLoaded() {
        auto ready = [](TypeAds type) {
            // The info can be null, for instance before the manager has set itself up, and that
            // counts as not loaded.
            AdsInfo* info = AdsMN::GetAdInfo(type);
            if (!info) return false;
            // An info has a pointer for each kind of full-screen ad. Whichever one is set and can
            // be shown decides, so the same check serves all four units.
            for (auto* ad : {&info->InterstitialAd, &info->RewardedAd, &info->AppOpenAd})
                if (*ad && (*ad)->CanShowAd()) return true;
            return false;
        };
        return ready(TypeAds::InterstitialAndroid) && ready(TypeAds::InterstitialVideoAndroid) &&
               ready(TypeAds::RewardedAndroid) && ready(TypeAds::AppOpenAndroid);
    }
    // Compares whole lines, so a message with a changing end needs a search of its own.
    bool Logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    int Requests(const char* unit) const { return provider->LoadRequestCount(unit); }

    Engine::App app;
    SimulatedAdsProvider* provider = nullptr;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::vector<double> lineTimes;

private:
    fs::path _folder;
    int _sink = 0;
};

}  // namespace

// Initialising and loading are separate steps: after the first frame the service was started once,
// yet no unit has been requested.
TEST_F(AdsMNTest, LoadsTheFiveAndroidUnitsInOrderOnceTheServiceIsReady) {
    StartManager();
    Frames(1);  // first frame: the service starts
    EXPECT_EQ(provider->InitializeCount(), 1);
    EXPECT_EQ(Requests(INTER), 0);
    UntilLoaded();
    EXPECT_TRUE(Logged("Setup RunTime Ads"));
    EXPECT_TRUE(Logged("Ads initialized successfully."));

    std::vector<std::pair<int, std::string>> order;
    for (const char* unit : {INTER, VIDEO, BANNER, REWARDED, APP_OPEN}) {
        // Exactly one request per unit, which also makes the index 0 below valid.
        ASSERT_EQ(Requests(unit), 1) << unit;
        // Sequence numbers the requests across all units, so sorting the pairs by it gives the
        // order in which they were made. The banner comes after the rewarded ad, although the list
        // above names it earlier.
        order.emplace_back(provider->LoadRequests(unit)[0].Sequence, unit);
    }
    std::sort(order.begin(), order.end());
    std::vector<std::string> units;
    for (auto& [sequence, unit] : order) units.push_back(unit);
    EXPECT_EQ(units, (std::vector<std::string>{INTER, VIDEO, REWARDED, BANNER, APP_OPEN}));
    for (const char* unit : {"ios/inter", "ios/video", "ios/banner", "ios/rewarded", "ios/app-open"})
        EXPECT_EQ(Requests(unit), 0) << unit;

    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("Interstitial ad loaded with response : Simulated Interstitial unit/inter");
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("Reward ad loaded with response : Simulated Rewarded unit/rewarded");
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("Banner view loaded an ad with response : ");
    }));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AdsMNTest, TestUnitsAndEmptyUnitIds) {
    AdsData data = TestData();
    data._appOpenAndroid = "   ";
    auto* manager = StartManager(data);
    // Set before the first frame, because the choice between test and production ids has to be
    // made before the units load.
    manager->SetUseTestAds(true);
    Frames(20);
    EXPECT_TRUE(Logged("Setup Editor Ads"));
    // The interstitial and interstitial-video test units are one unit.
    EXPECT_EQ(Requests(AdsData::TestUnitId(TypeAds::InterstitialAndroid).c_str()), 2);
    EXPECT_EQ(Requests(AdsData::TestUnitId(TypeAds::RewardedAndroid).c_str()), 1);
    // With test ads on, the production ids of the data must not be requested at all.
    EXPECT_EQ(Requests(INTER), 0);

    // An empty unit id is never loaded.
    AdsData production = TestData();
    production._appOpenAndroid = " \t ";
    // The list is indexed by the value of the enum. Trimming turns a blank id into an empty one
    // and takes the spaces and the line break off the interstitial id.
    EXPECT_EQ(production.GetAdsInfos()[static_cast<int>(TypeAds::AppOpenAndroid)].ID, "");
    EXPECT_EQ(production.GetAdsInfos()[static_cast<int>(TypeAds::InterstitialAndroid)].ID, INTER);
}

TEST_F(AdsMNTest, AFailedLoadIsRetriedExactlyFiveSecondsOfGameTimeLater) {
    // The first two loads of the interstitial fail and the third succeeds, so there are two waits
    // to measure: one in running time and one with a pause in it.
    provider->FailNextLoads(INTER, 2);
    provider->FailNextLoads(BANNER, 1);
    StartManager();
    Frames(5);
    ASSERT_EQ(Requests(INTER), 1);
    const std::string failLine = "Interstitial ad failed to load an ad with error : Code: 3, Message: No fill.";
    auto failed = std::find(lines.begin(), lines.end(), failLine);
    ASSERT_NE(failed, lines.end());
    // The position of the line in lines is also the position of its time in lineTimes.
    double failedAt = lineTimes[size_t(failed - lines.begin())];

    // 5 s are 320 frames. With the 5 frames already run, these 314 make 319, one short of the full
    // wait even if the load had failed at the very start.
    Frames(int(5.0f / FRAME) - 6);
    EXPECT_EQ(Requests(INTER), 1) << "retried early";
    // The failure came some frames after the start, so the retry is awaited one frame at a time,
    // and its exact time is checked below.
    for (int i = 0; i < 8 && Requests(INTER) < 2; ++i) Frames(1);
    ASSERT_EQ(Requests(INTER), 2);
    // Exact equality works because sums of 1/64 have no rounding error in binary; a frame of 1/60
    // would need a tolerance.
    EXPECT_DOUBLE_EQ(provider->LoadRequests(INTER)[1].Time - failedAt, 5.0);

    // The wait is game time: paused, the next retry does not come.
    Engine::Time::SetTimeScale(0.0f);
    // These 640 frames would be twice the wait, but at a time scale of 0 they add no game time.
    Frames(int(10.0f / FRAME));
    EXPECT_EQ(Requests(INTER), 2);
    Engine::Time::SetTimeScale(1.0f);
    // 6 s cover the 5 s wait once and not twice, so one further request is expected.
    Frames(int(6.0f / FRAME));
    EXPECT_EQ(Requests(INTER), 3);
    // The second failure was answered while paused, at the game time of its request.
    EXPECT_DOUBLE_EQ(provider->LoadRequests(INTER)[2].Time - provider->LoadRequests(INTER)[1].Time, 5.0);

    // A failed banner is only logged.
    EXPECT_TRUE(Logged("Banner view failed to load an ad with error : Code: 3, Message: No fill."));
    // More than ten seconds of game time have passed since the banner failed, so a retry on the
    // same 5 s delay would have shown up in this count.
    EXPECT_EQ(Requests(BANNER), 1);
}

// The rewarded and app-open ads request their successor when they open, the two interstitials when
// they close. In both cases one showing costs exactly one new request.
TEST_F(AdsMNTest, FullScreenAdsLoadAgainOnOpenOrOnClose) {
    StartManager();
    UntilLoaded();
    struct Case {
        std::function<void()> Show;
        const char* Unit;
        const char* Name;
        bool ReloadOnOpen;
    };
    const std::vector<Case> cases{
        {AdsMN::ShowInterstitialAd, INTER, "InterstitialAndroid", false},
        {AdsMN::ShowInterstitialVideoAd, VIDEO, "InterstitialVideoAndroid", false},
        {[] { AdsMN::ShowRewardAd([](const auto&) {}); }, REWARDED, "RewardedAndroid", true},
        {AdsMN::ShowAppOpenAd, APP_OPEN, "AppOpenAndroid", true},
    };
    for (const Case& c : cases) {
        // Request counts only grow, so each case is measured from its own starting value.
        int before = Requests(c.Unit);
        c.Show();
        Frames(3);
        ASSERT_TRUE(provider->IsShowingAd()) << c.Name;
        EXPECT_TRUE(Logged(std::string(c.Name) + " full screen content opened."));
        EXPECT_TRUE(Logged(std::string(c.Name) + " recorded an impression."));
        EXPECT_TRUE(Logged(std::string(c.Name) + " paid 1000 USD."));
        // At this point the ad is open and not yet closed, which is the only moment that tells the
        // two kinds apart.
        EXPECT_EQ(Requests(c.Unit), before + (c.ReloadOnOpen ? 1 : 0)) << c.Name;
        provider->ClickAd();
        EXPECT_TRUE(Logged(std::string(c.Name) + " was clicked."));
        provider->CloseAd();
        Frames(3);
        EXPECT_TRUE(Logged(std::string(c.Name) + " full screen content closed."));
        // The count is up by one for every case: those that loaded on opening must not load a
        // second time on closing.
        EXPECT_EQ(Requests(c.Unit), before + 1) << c.Name;
        // Waits for the successor, so the next case starts with all four units ready again.
        UntilLoaded();
    }
    EXPECT_TRUE(Logged("Showing interstitial ad."));
    EXPECT_TRUE(Logged("Showing interstitial video ad."));
    EXPECT_TRUE(Logged("Showing reward ad."));
    EXPECT_TRUE(Logged("Showing app open ad."));
    // Every ad that left the screen is destroyed: one live ad per format is left.
    EXPECT_EQ(provider->LiveAdCount(), 4);
}

TEST_F(AdsMNTest, ARewardedAdOnScreenSurvivesItsSuccessorAndStillPays) {
    StartManager();
    UntilLoaded();
    auto* info = AdsMN::GetAdInfo(TypeAds::RewardedAndroid);
    // A plain pointer kept to recognise the ad later; the manager puts the successor into the info
    // while this one is still on screen.
    const Platform::Ads::FullScreenAd* shown = info->RewardedAd.get();
    int rewards = 0;
    AdsMN::ShowRewardAd([&](const Platform::Ads::AdReward& reward) {
        ++rewards;
        EXPECT_EQ(reward.Amount, SimulatedAdsProvider::REWARD.Amount);
    });
    Frames(5);  // opened; the successor loads meanwhile
    EXPECT_EQ(Requests(REWARDED), 2);
    ASSERT_TRUE(info->RewardedAd);
    // The comparison means something because the first ad still exists, so its address can't have
    // been given to the new one.
    EXPECT_NE(info->RewardedAd.get(), shown) << "the successor is a new object";
    EXPECT_TRUE(AdsMN::IsReadyShowRewardAd());
    ASSERT_EQ(provider->ShowingAd(), shown) << "the ad on screen was destroyed by its successor";

    // The cast cuts off a part of a frame, and the two extra frames make sure the countdown has
    // run out.
    Frames(int(SimulatedAdsProvider::REWARD_SECONDS / FRAME) + 2);
    EXPECT_EQ(rewards, 1);
    // Read while both the shown ad and its successor exist, so closing has to lower it by exactly
    // one.
    int live = provider->LiveAdCount();
    provider->CloseAd();
    EXPECT_EQ(provider->LiveAdCount(), live - 1) << "the closed ad is destroyed";
    EXPECT_TRUE(AdsMN::IsReadyShowRewardAd());
    EXPECT_EQ(Requests(REWARDED), 2) << "a rewarded ad does not load again on close";
}

TEST_F(AdsMNTest, AnAdThatFailsToShowLoadsAgainAtOnce) {
    // Loading works and only the next showing fails, so the ad is ready when it is asked to open.
    provider->FailNextShows(INTER, 1, {9, "Renderer busy."});
    StartManager();
    UntilLoaded();
    int live = provider->LiveAdCount();
    AdsMN::ShowInterstitialAd();
    Frames(3);
    EXPECT_TRUE(Logged("InterstitialAndroid failed to open full screen content with error : Code: 9, Message: "
                       "Renderer busy."));
    EXPECT_EQ(Requests(INTER), 2);
    Frames(2);
    // One ad fewer for the failed one and one more for its successor leave the count where it was.
    EXPECT_EQ(provider->LiveAdCount(), live) << "the failed ad was destroyed, its successor loaded";
    EXPECT_TRUE(AdsMN::GetAdInfo(TypeAds::InterstitialAndroid)->InterstitialAd->CanShowAd());
}

TEST_F(AdsMNTest, NotReadyShowsOnlyLog) {
    // Without fill the loads of these two units are not answered with an ad, so neither can become
    // ready during the test.
    provider->SetFill(REWARDED, false);
    provider->SetFill(INTER, false);
    StartManager();
    Frames(3);
    int rewards = 0;
    AdsMN::ShowRewardAd([&](const auto&) { ++rewards; });
    AdsMN::ShowInterstitialAd();
    AdsMN::ShowAppOpenAd();
    // The app-open unit still has fill and can load in this time, so the check below also covers
    // that a showing asked for too early is not made up for later.
    Frames(600);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(provider->IsShowingAd());
    EXPECT_FALSE(AdsMN::IsReadyShowRewardAd());
    // Searches errors and not lines, so the messages must have been logged at error level.
    for (const char* line : {"Rewarded ad is not ready yet.", "Interstitial ad is not ready yet."})
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
}

TEST_F(AdsMNTest, NoAdsBlocksEveryAdButRewardedAndTheForegroundAppOpen) {
    AdsData data = TestData();
    // Set for the last part of the test, where an app-open ad follows the return to the
    // foreground.
    data.IsShowAppOpenAd = true;
    StartManager(data);
    UntilLoaded();
    AdsMN::ShowBannerAd();
    EXPECT_TRUE(provider->IsBannerShown());

    AdsMN::SetNoAds(true);
    EXPECT_TRUE(AdsMN::NoAds());
    // The flag is kept as the text "True" or "False", so code reading the key must compare text.
    EXPECT_EQ(Engine::KeyValueStore::Default().GetString(AdsMN::KEY_NO_ADS), "True");
    EXPECT_FALSE(provider->IsBannerShown()) << "setting no-ads hides the banner";

    // All these units are loaded, so nothing but the flag can keep them off the screen.
    AdsMN::ShowInterstitialAd();
    AdsMN::ShowInterstitialVideoAd();
    AdsMN::ShowAppOpenAd();
    AdsMN::ShowBannerAd();
    Frames(2);
    EXPECT_FALSE(provider->IsShowingAd());
    EXPECT_FALSE(provider->IsBannerShown());
    for (const char* line :
         {"Can't show Interstitial Ad Because Active NoAds", "Can't show Interstitial Video Ad Because Active NoAds",
          "Can't show App Open Ad Because Active NoAds", "Can't show Banner Ad Because Active NoAds"})
        EXPECT_TRUE(Logged(line)) << line;

    // The rewarded ad ignores the flag: it opens, and the player still gets the reward.
    int rewards = 0;
    AdsMN::ShowRewardAd([&](const auto&) { ++rewards; });
    Frames(2);
    ASSERT_TRUE(provider->IsShowingAd());
    // Ends the countdown at once, so the reward is due before the ad is closed.
    provider->FinishCountdown();
    provider->CloseAd();
    EXPECT_EQ(rewards, 1);

    // Back from the background: the app-open ad comes whatever the flag.
    UntilLoaded();
    // Leaving and returning are both needed, since the ad belongs to the change back to the
    // foreground. No frame runs before the check, so it has to open within the notification
    // itself.
    Engine::AppFocus::Notify(false);
    Engine::AppFocus::Notify(true);
    EXPECT_TRUE(Logged("App State changed to : Background"));
    EXPECT_TRUE(Logged("App State changed to : Foreground"));
    ASSERT_TRUE(provider->IsShowingAd());
    EXPECT_EQ(provider->ShowingAd()->Format(), Platform::Ads::AdFormat::AppOpen);

    // Setting it false only stores it.
    provider->CloseAd();
    AdsMN::SetNoAds(false);
    // Clearing the flag does not bring back the banner that setting it had hidden.
    EXPECT_FALSE(provider->IsBannerShown());
    EXPECT_EQ(Engine::KeyValueStore::Default().GetString(AdsMN::KEY_NO_ADS), "False");
}

TEST_F(AdsMNTest, WithoutNetworkNothingLoadsUntilItReturns) {
    provider->SetReachability(Engine::NetworkReachability::NotReachable);
    StartManager();
    // Six times the retry delay, so a manager that tried on a timer without looking at the network
    // would be caught.
    Frames(int(30.0f / FRAME));
    for (const char* unit : {INTER, VIDEO, BANNER, REWARDED, APP_OPEN}) EXPECT_EQ(Requests(unit), 0) << unit;

    provider->SetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(1);
    // One frame after the network returns each unit has exactly one request, so the wait did not
    // pile up any.
    for (const char* unit : {INTER, VIDEO, BANNER, REWARDED, APP_OPEN}) EXPECT_EQ(Requests(unit), 1) << unit;
    UntilLoaded();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// An empty scene list allows the banner in every scene, a filled list only in the scenes whose
// paths it names, and with IsShowBannerAd off it stays hidden everywhere.
TEST_F(AdsMNTest, TheBannerFollowsTheScenesSetForIt) {
    auto& runtime = app.GetRuntime();
    // A scene has both a name and a path: it is loaded by the name, while the banner list is
    // compared with the path. The empty functions build nothing, since only the change of scene
    // matters.
    runtime.RegisterScene({"Main", "Scenes/Main", [](Engine::Runtime&) {}});
    runtime.RegisterScene({"GamePlay", "Scenes/GamePlay", [](Engine::Runtime&) {}});
    auto load = [&](const char* scene) {
        auto operation = runtime.LoadSceneAsync(scene);
        // Loading goes on over frames, so the app has to be stepped until it is done, with ten
        // frames as the bound.
        for (int i = 0; i < 10 && !operation->IsDone(); ++i) Frames(1);
        ASSERT_TRUE(operation->IsDone());
    };

    struct Case {
        bool IsShowBannerAd;
        std::vector<std::string> Scenes;
        bool InMain, InGamePlay;
    };
    const std::vector<Case> cases{
        {true, {}, true, true},
        {true, {"Scenes/Main"}, true, false},
        {true, {"Main"}, false, false},  // paths, not names
        {false, {}, false, false},
    };
    for (const Case& c : cases) {
        AdsData data = TestData();
        data.IsShowBannerAd = c.IsShowBannerAd;
        data.SceneAssetsShowBanner = c.Scenes;
        auto* manager = StartManager(data);
        UntilLoaded();
        load("Main");
        EXPECT_EQ(provider->IsBannerShown(), c.InMain);
        load("GamePlay");
        EXPECT_EQ(provider->IsBannerShown(), c.InGamePlay);
        // Each case has a manager of its own, so the old one must be gone before the next is
        // created. The frame after this call lets the removal take effect.
        manager->DestroyNode();
        Frames(1);
        EXPECT_FALSE(provider->IsBannerShown()) << "a manager that ends takes its banner along";
    }
    EXPECT_TRUE(Logged("Show Banner Ad"));
    EXPECT_TRUE(Logged("Hide Banner Ad"));
}

TEST(AdsDataTest, TheShippedSettingsLoadAndBadOnesAreReported) {
    auto shipped = Engine::Assets::Load<AdsData>(AdsMN::DATA_FILE);
    // Loads the settings from DATA_FILE, so this test needs the real asset and fails when an edit
    // to it breaks a rule below.
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->IsShowBannerAd);
    EXPECT_EQ(shipped->BannerAdPosition, Platform::Ads::AdPosition::Bottom);
    EXPECT_EQ(shipped->BannerAdSize, Platform::Ads::AdSize::FullBanner());
    EXPECT_FALSE(shipped->IsShowAppOpenAd);
    for (const AdsInfo& info : shipped->GetAdsInfos()) EXPECT_FALSE(info.ID.empty()) << TypeAdsName(info.TypeAds);

    AdsData bad;
    // A value outside the enum, as a wrong number in a settings file would produce.
    bad.BannerAdPosition = static_cast<Platform::Ads::AdPosition>(7);
    bad.BannerAdSize = {600, 0};
    Engine::ValidationReport report("ads.json");
    Validate(bad, report);
    // Validation goes on after the first problem and reports each in turn, headed by the name
    // given to the report. The width of 600 is over its upper bound, while the height of 0 is
    // under its lower one.
    EXPECT_EQ(report.Errors(), (std::vector<std::string>{"ads.json: BannerAdPosition: 7 is not 0, 1 or 2",
                                                         "ads.json: BannerAdSize.Width: 600 is not between 1 and 540",
                                                         "ads.json: BannerAdSize.Height: 0 is not between 1 and 960"}));
}
