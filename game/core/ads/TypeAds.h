#pragma once
// TypeAds: one ad unit per format and platform. Stored as its integer value.
#include <string_view>

namespace Core::Ads {

enum class TypeAds {
    InterstitialAndroid = 0,
    InterstitialIOS = 1,
    InterstitialVideoAndroid = 2,
    InterstitialVideoIOS = 3,
    BannerAndroid = 4,
    BannerIOS = 5,
    RewardedAndroid = 6,
    RewardedIOS = 7,
    AppOpenAndroid = 8,
    AppOpenIOS = 9,
};

inline constexpr int TYPE_ADS_COUNT = 10;

// The member name ("RewardedAndroid"); "Unknown" outside the enum.
std::string_view TypeAdsName(TypeAds type);

}  // namespace Core::Ads
