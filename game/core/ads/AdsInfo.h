#pragma once
// AdsInfo: one ad unit and the loaded ad object of its format (at most one of the four is used; empty until
// loaded).
#include <memory>
#include <string>

#include "game/core/ads/TypeAds.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace Core::Ads {

struct AdsInfo {
    Core::Ads::TypeAds TypeAds = Core::Ads::TypeAds::InterstitialAndroid;
    std::string ID;
    std::shared_ptr<Platform::Ads::FullScreenAd> InterstitialAd;
    std::shared_ptr<Platform::Ads::FullScreenAd> RewardedAd;
    std::shared_ptr<Platform::Ads::BannerView> BannerView;
    std::shared_ptr<Platform::Ads::FullScreenAd> AppOpenAd;
};

}  // namespace Core::Ads
