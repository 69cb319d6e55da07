/*
 * Runs the simulated ads provider inside a real app, frame by frame, and checks what its callers
 * see: load answers, full-screen ad events, rewards, the banner strip and app state changes. A
 * typical test scripts the provider, gets an ad through LoadNow, hooks counters to it with Watch,
 * then shows it and steps frames. Load answers and the opened event come in a later frame than the
 * call, so frames must be stepped before those are checked. Time scale and reachability are
 * process-wide, which is why the fixture sets them both before and after a test.
 */
#include "platform/ads/SimulatedAdsProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/AppFocus.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"

using namespace Platform::Ads;

namespace {

// Fixed step, so frame counts below read as time: 60 frames are one second, whatever the speed of
// the machine.
constexpr float FRAME = 1.0f / 60.0f;

class SimulatedAdsProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Reachability::Set(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The node's name is the root of the UI paths clicked below, such as
        // "Ads/AdPlaceholder/Close". The fixture keeps a plain pointer and does not delete the
        // provider.
        provider = app.GetRuntime().CreateNode("Ads")->AddBehaviour<SimulatedAdsProvider>();
    }
    // Some tests end with the time scale at 0; without the reset, a later test of another fixture
    // in the same process could start with its game time stopped.
    void TearDown() override {
        Engine::Reachability::Set(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(FRAME);
    }

    // Loads one ad and waits for its answer.
    struct Answer {
        std::shared_ptr<FullScreenAd> Ad;
        std::optional<AdError> Error;
        bool Came = false;
    };
    // The callback shares ownership of the answer, so one that comes after the wait has ended
    // still writes to live memory. Callers get a copy, with Came still false if nothing came in
    // time.
    Answer LoadNow(AdFormat format, const std::string& unit) {
        auto answer = std::make_shared<Answer>();
        provider->Load(format, unit, [answer](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            answer->Ad = std::move(ad);
            answer->Error = std::move(error);
            answer->Came = true;
        });
        EXPECT_FALSE(answer->Came) << "answered inside the call";
        // Gives up after 600 frames, which is 10 seconds; a unit with a longer latency would come
        // back unanswered. The loop stops in the very frame of the answer, which lets the latency
        // test measure the delay to within frames.
        for (int i = 0; i < 600 && !answer->Came; ++i) Frames(1);
        return *answer;
    }

    // Counts the events an ad raises.
    struct Events {
        int Opened = 0, Closed = 0, Failed = 0, Clicked = 0, Impressions = 0, Paid = 0, Rewards = 0;
    };
    // Replaces the ad's handlers. They hold the counters but not the ad, so the ad does not keep
    // itself alive through them. Rewards do not pass through here; they reach the callback given
    // to Show.
    std::shared_ptr<Events> Watch(FullScreenAd& ad) {
        auto e = std::make_shared<Events>();
        ad.OnAdFullScreenContentOpened = [e] { ++e->Opened; };
        ad.OnAdFullScreenContentClosed = [e] { ++e->Closed; };
        ad.OnAdFullScreenContentFailed = [e](const AdError&) { ++e->Failed; };
        ad.OnAdClicked = [e] { ++e->Clicked; };
        ad.OnAdImpressionRecorded = [e] { ++e->Impressions; };
        ad.OnAdPaid = [e](const AdValue&) { ++e->Paid; };
        return e;
    }

    Engine::App app;
    SimulatedAdsProvider* provider = nullptr;
};

}  // namespace

TEST_F(SimulatedAdsProviderTest, LoadAnswersFollowTheScriptOfTheirUnit) {
    EXPECT_EQ(AdsProvider::Current(), provider);
    provider->SetFill("empty", false);
    provider->FailNextLoads("flaky", 2, {7, "Server busy."});

    struct Case {
        AdFormat Format;
        const char* Unit;
        std::optional<int> ErrorCode;  // nothing: an ad
    };
    // Order matters for "flaky": its two scripted failures are used up by the first two loads and
    // the third gets an ad. A banner is refused by Load with code 0, even on a unit that fills.
    const std::vector<Case> cases{
        {AdFormat::Interstitial, "any", std::nullopt}, {AdFormat::Rewarded, "any", std::nullopt},
        {AdFormat::AppOpen, "any", std::nullopt},      {AdFormat::Rewarded, "empty", 3},
        {AdFormat::Interstitial, "flaky", 7},          {AdFormat::Interstitial, "flaky", 7},
        {AdFormat::Interstitial, "flaky", std::nullopt}, {AdFormat::Banner, "any", 0},
    };
    for (const Case& c : cases) {
        Answer a = LoadNow(c.Format, c.Unit);
        ASSERT_TRUE(a.Came);
        if (c.ErrorCode) {
            EXPECT_EQ(a.Ad, nullptr) << c.Unit;
            ASSERT_TRUE(a.Error) << c.Unit;
            EXPECT_EQ(a.Error->Code, *c.ErrorCode) << c.Unit;
        } else {
            ASSERT_NE(a.Ad, nullptr) << c.Unit;
            EXPECT_FALSE(a.Error);
            EXPECT_EQ(a.Ad->Format(), c.Format);
            EXPECT_TRUE(a.Ad->CanShowAd());
        }
    }
    // Three ads and the refused banner: failed requests count too.
    EXPECT_EQ(provider->LoadRequestCount("any"), 4);
    EXPECT_EQ(provider->LoadRequestCount("flaky"), 3);
    EXPECT_EQ(provider->LoadRequestCount("never"), 0);
}

TEST_F(SimulatedAdsProviderTest, LatencyAndReachabilityDelayOrFailTheAnswer) {
    provider->SetLatency("slow", 0.5f);
    Frames(1);
    // Read right before LoadNow, which sends the request before it steps a frame, so the recorded
    // request time must equal this value.
    double asked = Engine::Time::UnscaledTotalTime();
    Engine::Time::SetTimeScale(0.0f);  // latency is real time
    Answer a = LoadNow(AdFormat::Interstitial, "slow");
    ASSERT_TRUE(a.Ad);
    EXPECT_GE(Engine::Time::UnscaledTotalTime() - asked, 0.5 - 1e-6);
    // Half a second is 30 frames; the answer may come up to two frames late, but no later.
    EXPECT_LT(Engine::Time::UnscaledTotalTime() - asked, 0.5 + 2 * FRAME);
    ASSERT_EQ(provider->LoadRequests("slow").size(), 1u);
    EXPECT_NEAR(provider->LoadRequests("slow")[0].UnscaledTime, asked, 1e-9);

    provider->SetReachability(Engine::NetworkReachability::NotReachable);
    Answer offline = LoadNow(AdFormat::Rewarded, "fine");
    ASSERT_TRUE(offline.Error);
    EXPECT_EQ(offline.Error->Code, 2);
    provider->SetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(LoadNow(AdFormat::Rewarded, "fine").Ad);
}

TEST_F(SimulatedAdsProviderTest, RewardedPlaceholderCountsDownOnRealTimeAndGrantsOnce) {
    Engine::UiTestDriver ui(app);
    auto ad = LoadNow(AdFormat::Rewarded, "rewarded").Ad;
    ASSERT_TRUE(ad);
    auto events = Watch(*ad);
    std::vector<AdReward> rewards;
    Engine::Time::SetTimeScale(0.0f);  // the game pauses under an ad
    ad->Show([&](const AdReward& r) { rewards.push_back(r); });
    EXPECT_TRUE(provider->IsShowingAd());
    EXPECT_TRUE(provider->PlaceholderNode()->ActiveInHierarchy());
    EXPECT_EQ(events->Opened, 0) << "opened inside Show";
    Frames(1);
    EXPECT_EQ(events->Opened, 1);
    EXPECT_EQ(events->Impressions, 1);
    EXPECT_EQ(events->Paid, 1);
    EXPECT_EQ(provider->CountdownSeconds(), 5);
    // An ad can be shown once; after that it no longer offers itself.
    EXPECT_FALSE(ad->CanShowAd());

    // With the opening frame this is 241 frames, just over 4 of the 5 seconds, and the display
    // still says 1: a begun second counts as a whole one.
    Frames(60 * 4);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(provider->CountdownSeconds(), 1);
    // Brings the total to 302 frames, about 5.03 seconds, just past the end of the countdown.
    Frames(61);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, SimulatedAdsProvider::REWARD.Type);
    EXPECT_EQ(rewards[0].Amount, SimulatedAdsProvider::REWARD.Amount);

    ASSERT_TRUE(ui.Click("Ads/AdPlaceholder/Close"));
    EXPECT_EQ(events->Closed, 1);
    EXPECT_FALSE(provider->IsShowingAd());
    EXPECT_FALSE(provider->PlaceholderNode()->ActiveSelf());
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(SimulatedAdsProviderTest, ClosingBeforeTheCountdownEndsGrantsNothing) {
    auto ad = LoadNow(AdFormat::Rewarded, "rewarded").Ad;
    ASSERT_TRUE(ad);
    auto events = Watch(*ad);
    int rewards = 0;
    ad->Show([&](const AdReward&) { ++rewards; });
    Frames(60);
    provider->CloseAd();
    // Six more seconds outlast the whole countdown, so one that kept running after the close would
    // show up as a reward.
    Frames(60 * 6);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(events->Closed, 1);
}

TEST_F(SimulatedAdsProviderTest, InterstitialClosesAndTakesClicksThroughItsPlaceholder) {
    Engine::UiTestDriver ui(app);
    auto ad = LoadNow(AdFormat::Interstitial, "inter").Ad;
    ASSERT_TRUE(ad);
    auto events = Watch(*ad);
    ad->Show();
    Frames(1);
    // Without a countdown, the close button works from the first frame.
    EXPECT_EQ(provider->CountdownSeconds(), 0);
    ASSERT_TRUE(ui.Click("Ads/AdPlaceholder/Ad"));
    EXPECT_EQ(events->Clicked, 1);
    ASSERT_TRUE(ui.Click("Ads/AdPlaceholder/Close"));
    EXPECT_EQ(events->Closed, 1);
    EXPECT_FALSE(provider->IsShowingAd());
}

TEST_F(SimulatedAdsProviderTest, ShowsThatCannotHappenFailToOpen) {
    // Scripts the show and not the load, so "broken" still loads normally.
    provider->FailNextShows("broken", 1);
    auto broken = LoadNow(AdFormat::Interstitial, "broken").Ad;
    auto first = LoadNow(AdFormat::Interstitial, "ok").Ad;
    auto second = LoadNow(AdFormat::AppOpen, "ok").Ad;
    ASSERT_TRUE(broken && first && second);
    auto brokenEvents = Watch(*broken);
    auto firstEvents = Watch(*first);
    auto secondEvents = Watch(*second);

    broken->Show();
    // A failed show must not occupy the screen, or the next ad could not open.
    EXPECT_FALSE(provider->IsShowingAd());
    first->Show();
    second->Show();  // another ad is on screen
    Frames(1);
    EXPECT_EQ(brokenEvents->Failed, 1);
    EXPECT_EQ(brokenEvents->Opened, 0);
    EXPECT_EQ(secondEvents->Failed, 1);
    EXPECT_EQ(firstEvents->Opened, 1);

    // Destroyed on screen: gone at once, with no close event.
    first->Destroy();
    EXPECT_FALSE(provider->IsShowingAd());
    Frames(1);
    EXPECT_EQ(firstEvents->Closed, 0);
    first->Show();  // a destroyed ad shows nothing and raises nothing
    Frames(1);
    EXPECT_FALSE(provider->IsShowingAd());
    EXPECT_EQ(firstEvents->Failed, 0);
    // Failing to show does not destroy an ad; only the explicit Destroy took one off the count.
    EXPECT_EQ(provider->LiveAdCount(), 2);  // broken and second
}

TEST_F(SimulatedAdsProviderTest, BannerStripShowsOnceLoadedAndHides) {
    Engine::UiTestDriver ui(app);
    provider->FailNextLoads("banner", 1);
    auto banner = provider->CreateBanner("banner", AdSize::FullBanner(), AdPosition::Bottom);
    int loaded = 0, failed = 0, clicked = 0;
    banner->OnBannerAdLoaded = [&] { ++loaded; };
    banner->OnBannerAdLoadFailed = [&](const AdError&) { ++failed; };
    banner->OnAdClicked = [&] { ++clicked; };
    // Shown before anything is loaded: the request is remembered through the failed load, and the
    // strip appears with the first successful one without another Show.
    banner->Show();
    banner->LoadAd();
    Frames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(provider->IsBannerShown());  // nothing to show yet

    banner->LoadAd();
    Frames(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(provider->IsBannerShown());
    EXPECT_FALSE(banner->ResponseInfo().empty());
    auto rect = provider->BannerNode()->GetBehaviour<Engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(rect.Size().x, 468.0f);
    EXPECT_FLOAT_EQ(rect.Size().y, 60.0f);
    EXPECT_FLOAT_EQ(rect.Min.y, 0.0f);  // at the bottom
    ASSERT_TRUE(ui.Click("Ads/AdBanner"));
    EXPECT_EQ(clicked, 1);

    banner->Hide();
    EXPECT_FALSE(provider->IsBannerShown());
    // Hiding keeps the loaded ad, so it returns at once; the request count of 2 at the end
    // confirms that no new load was made.
    banner->Show();
    EXPECT_TRUE(provider->IsBannerShown());
    // Letting go of the banner object also takes its strip off the screen.
    banner.reset();
    EXPECT_FALSE(provider->IsBannerShown());
    EXPECT_EQ(provider->LoadRequestCount("banner"), 2);
}

TEST_F(SimulatedAdsProviderTest, WindowFocusIsTheAppState) {
    std::vector<AppState> states;
    int id = provider->AddAppStateListener([&](AppState s) { states.push_back(s); });
    Engine::AppFocus::Notify(false);
    Engine::AppFocus::Notify(true);
    provider->SetForeground(false);
    provider->RemoveAppStateListener(id);
    // Comes after the listener's removal, so it must not add a fourth state.
    Engine::AppFocus::Notify(true);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground, AppState::Background}));
}
