#pragma once
// The ads manager (a framework manager): starts the ads service, keeps one loaded ad per format
// (interstitial, interstitial video, rewarded, banner, app-open), loads them again after failures (5 s of
// game time later) and after use, shows the banner in the scenes set for it, shows an app-open ad when the
// app returns to the foreground, and holds the no-ads flag "NO_ADS". Only the Android units are loaded and
// shown, on every platform. An ad on screen stays alive until it closes or fails to show, even when its
// successor loads meanwhile. The static entry points do nothing while no manager is alive.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "game/core/ads/AdsData.h"
#include "game/core/ads/AdsInfo.h"
#include "game/core/scripts/Singleton.h"
#include "platform/ads/AdsProvider.h"

namespace Core::Ads {

class AdsMN : public Core::DesignPattern::Singleton<AdsMN> {
public:
    static constexpr const char* KEY_NO_ADS = "NO_ADS";
    static constexpr const char* DATA_FILE = "ads";
    static constexpr float RETRY_LOAD_SECONDS = 5.0f;

    // Scene settings, read on the first frame: the ads settings (else the data asset "ads", read at
    // creation) and whether to use the test units. The service is the current ads provider.
    void SetAdsData(const AdsData& data) {
        _adsData = data;
        _hasData = true;
    }
    const AdsData& GetAdsData() const { return _adsData; }
    void SetUseTestAds(bool useTestAds) { _useTestAds = useTestAds; }

    // The no-ads flag (device storage, default false). Setting it true also hides the banner.
    static bool NoAds();
    static void SetNoAds(bool noAds);

    static void ShowInterstitialAd();
    static void ShowInterstitialVideoAd();
    // Shows the loaded rewarded ad, whatever the no-ads flag; `onReward` runs when the player earns the
    // reward, never when no ad was ready.
    static void ShowRewardAd(std::function<void(const Platform::Ads::AdReward&)> onReward);
    static void ShowAppOpenAd();
    static void ShowBannerAd();
    static void HideBannerAd();
    static bool IsReadyShowRewardAd();
    // The first info of that type, or null.
    static AdsInfo* GetAdInfo(TypeAds type);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void LoadAd(TypeAds type, float delay);
    Engine::Routine LoadAdCoroutine(TypeAds type, float delay);
    void LoadInterstitialAd(AdsInfo& info);
    void LoadBannerAd(AdsInfo& info);
    void LoadRewardedAd(AdsInfo& info);
    void LoadAppOpenAd(AdsInfo& info);
    void LoadFullScreenAd(AdsInfo& info, Platform::Ads::AdFormat format, const char* failedLine,
                          const char* loadedLine);
    void RegisterEventHandlers(const std::shared_ptr<Platform::Ads::FullScreenAd>& ad, TypeAds type);
    void RegisterBannerEventHandlers(const std::shared_ptr<Platform::Ads::BannerView>& banner);
    // Shows the loaded full-screen ad of `type`, or logs `notReady`.
    void ShowFullScreen(TypeAds type, const char* notReady, const char* showing,
                        std::function<void(const Platform::Ads::AdReward&)> onReward = {});
    void ShowInterstitial();
    void ShowInterstitialVideo();
    void ShowReward(std::function<void(const Platform::Ads::AdReward&)> onReward);
    void ShowAppOpen();
    void ShowBanner();
    void HideBanner();
    void SetBannerShown(bool shown);
    // The no-ads rule of the static show entry points: logs `blockedLine` instead of showing.
    static void ShowUnlessNoAds(const char* blockedLine, void (AdsMN::*show)());
    // The ad left the screen (closed or failed to show): it is destroyed now.
    void ReleaseShown(const std::shared_ptr<Platform::Ads::FullScreenAd>& ad);
    bool IsOnScreen(const Platform::Ads::FullScreenAd* ad) const;
    void OnAppStateChanged(Platform::Ads::AppState state);
    void OnSceneLoaded(const Engine::SceneDefinition& scene);

    AdsData _adsData;
    std::vector<AdsInfo> _adsInfos;
    bool _useTestAds = false;
    bool _hasData = false;
    int _appStateListener = 0;
    int _sceneListener = 0;
    // Ads shown and not yet closed or failed.
    std::vector<std::shared_ptr<Platform::Ads::FullScreenAd>> _onScreen;
};

}  // namespace Core::Ads
