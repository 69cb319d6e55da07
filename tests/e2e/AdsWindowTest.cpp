// Ads in the game's real window: a rewarded ad is watched through the placeholder and closed with a click on
// its close button; a window focus gain brings an app-open ad.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "WindowInput.h"
#include "engine/app/App.h"
#include "engine/device/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ads/AdsMN.h"
#include "platform/ads/SimulatedAdsProvider.h"

namespace fs = std::filesystem;
using namespace Engine;
using Core::Ads::AdsMN;
using Platform::Ads::SimulatedAdsProvider;

namespace {

void PushFocus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

}  // namespace

TEST(AdsWindow, ARewardedAdIsWatchedAndClosedInTheWindow) {
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    std::string pattern = (fs::temp_directory_path() / "vantor-ads-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    KeyValueStore::OpenDefault(fs::path(pattern) / KeyValueStore::FILE_NAME);
    {
        UiSystem::Install(app);
        auto* provider = app.GetRuntime().CreateNode("AdsProvider")->AddBehaviour<SimulatedAdsProvider>();
        auto* manager = app.GetRuntime().CreateNode("AdsMN")->AddBehaviour<AdsMN>();
        Core::Ads::AdsData data = manager->GetAdsData();
        data.IsShowAppOpenAd = true;
        manager->SetAdsData(data);
        for (int i = 0; i < 10; ++i) app.Step(1.0f / 60.0f);
        ASSERT_TRUE(AdsMN::IsReadyShowRewardAd());

        int rewards = 0;
        AdsMN::ShowRewardAd([&](const auto&) { ++rewards; });
        for (int i = 0; i < 60 && rewards == 0; ++i) app.Step(0.1f);  // the countdown runs on real time
        EXPECT_EQ(rewards, 1);
        ASSERT_TRUE(provider->IsShowingAd());

        // The close button's centre, from canvas units to window pixels.
        Node* close = app.GetRuntime().Find("AdsProvider/AdPlaceholder/Close");
        ASSERT_NE(close, nullptr);
        glm::vec2 at = Canvas::CanvasToScreen(close->GetBehaviour<RectTransform>()->WorldRect().Center());
        WindowTest::Click(app, int(at.x), int(at.y));
        EXPECT_FALSE(provider->IsShowingAd());
        EXPECT_EQ(rewards, 1);

        // Leaving the window and coming back shows the app-open ad.
        for (int i = 0; i < 5; ++i) app.Step(1.0f / 60.0f);
        PushFocus(false);
        app.Step(1.0f / 60.0f);
        EXPECT_FALSE(provider->IsShowingAd());
        PushFocus(true);
        app.Step(1.0f / 60.0f);
        ASSERT_TRUE(provider->IsShowingAd());
        EXPECT_EQ(provider->ShowingAd()->Format(), Platform::Ads::AdFormat::AppOpen);
    }
    app.GetRuntime().DestroyAll();
    KeyValueStore::CloseDefault();
    std::error_code error;
    fs::remove_all(pattern, error);
}
