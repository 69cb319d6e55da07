/*
 * Turns an ad unit's integer value into its printable name through a table indexed by that value.
 */
#include "game/core/ads/TypeAds.h"

#include <array>

namespace Core::Ads {

std::string_view TypeAdsName(TypeAds type) {
    // Entries follow the enum's integer order, so value 6 gives "RewardedAndroid".
    static constexpr std::array<std::string_view, TYPE_ADS_COUNT> NAMES{
        "InterstitialAndroid", "InterstitialIOS", "InterstitialVideoAndroid", "InterstitialVideoIOS",
        "BannerAndroid",       "BannerIOS",       "RewardedAndroid",          "RewardedIOS",
        "AppOpenAndroid",      "AppOpenIOS",
    };
    int index = static_cast<int>(type);
    return index >= 0 && index < TYPE_ADS_COUNT ? NAMES[index] : "Unknown";
}

}  // namespace Core::Ads
