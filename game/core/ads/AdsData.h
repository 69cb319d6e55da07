#pragma once
// AdsData: the ads settings (data/ads.json): the unit id of each format and platform, the banner's switch,
// position, size and scenes, and the app-open switch; plus the ad network's test unit ids, used instead in
// a development build.
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/core/ads/AdsInfo.h"
#include "platform/ads/AdTypes.h"

namespace Core::Ads {

struct AdsData {
    std::string _interstitialAndroid;
    std::string _interstitialVideoAndroid;
    std::string _bannerAndroid;
    std::string _rewardedAndroid;
    std::string _appOpenAndroid;
    std::string _interstitialIOS;
    std::string _interstitialVideoIOS;
    std::string _bannerIOS;
    std::string _rewardedIOS;
    std::string _appOpenIOS;
    bool IsShowBannerAd = true;
    Platform::Ads::AdPosition BannerAdPosition = Platform::Ads::AdPosition::Bottom;
    // Scene paths that show the banner; empty: every scene.
    std::vector<std::string> SceneAssetsShowBanner;
    Platform::Ads::AdSize BannerAdSize = Platform::Ads::AdSize::FullBanner();
    bool IsShowAppOpenAd = false;

    // One info per TypeAds value in order, with its unit id trimmed of surrounding white space; the test
    // ids when `useTestIds` (logs "Setup Editor Ads", else "Setup RunTime Ads").
    std::vector<AdsInfo> GetAdsInfos(bool useTestIds = false) const;
    // The unit id of a type as authored (untrimmed); "Error" outside the enum.
    std::string UnitId(TypeAds type) const;
    // The ad network's test unit id of a type; the interstitial and interstitial-video units of one
    // platform share one.
    static std::string TestUnitId(TypeAds type);
};
VANTOR_JSON(AdsData, _interstitialAndroid, _interstitialVideoAndroid, _bannerAndroid, _rewardedAndroid,
            _appOpenAndroid, _interstitialIOS, _interstitialVideoIOS, _bannerIOS, _rewardedIOS, _appOpenIOS,
            IsShowBannerAd, BannerAdPosition, SceneAssetsShowBanner, BannerAdSize, IsShowAppOpenAd)

// A known banner position and a banner size the screen can hold.
void Validate(const AdsData& data, Engine::ValidationReport& report);

}  // namespace Core::Ads
