/*
 * Turns the authored ad settings into the list of ad units the ads component works on, and checks
 * the banner settings. GetAdsInfos walks the ad types by number and takes each id from one of two
 * lookups, authored or test, then trims it. The loaded ad objects in each entry start empty and
 * are filled in by the user of the list.
 */
#include "game/core/ads/AdsData.h"

#include "engine/core/Log.h"

namespace Core::Ads {

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    // Text of white space alone gives an empty string. For "\t ab \n", first is 2 and last is 3,
    // so two characters are kept.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string AdsData::UnitId(TypeAds type) const {
    // There is no default case, which lets a compiler warn when a new enum value has no id here; a
    // number outside the enum falls through to "Error".
    switch (type) {
        case TypeAds::InterstitialAndroid:
            return _interstitialAndroid;
        case TypeAds::InterstitialIOS:
            return _interstitialIOS;
        case TypeAds::InterstitialVideoAndroid:
            return _interstitialVideoAndroid;
        case TypeAds::InterstitialVideoIOS:
            return _interstitialVideoIOS;
        case TypeAds::BannerAndroid:
            return _bannerAndroid;
        case TypeAds::BannerIOS:
            return _bannerIOS;
        case TypeAds::RewardedAndroid:
            return _rewardedAndroid;
        case TypeAds::RewardedIOS:
            return _rewardedIOS;
        case TypeAds::AppOpenAndroid:
            return _appOpenAndroid;
        case TypeAds::AppOpenIOS:
            return _appOpenIOS;
    }
    return "Error";
}

std::string AdsData::TestUnitId(TypeAds type) {
    switch (type) {
        case TypeAds::InterstitialAndroid:
        case TypeAds::InterstitialVideoAndroid:
            return "test/android/interstitial";
        case TypeAds::InterstitialIOS:
        case TypeAds::InterstitialVideoIOS:
            return "test/ios/interstitial";
        case TypeAds::BannerAndroid:
            return "test/android/banner";
        case TypeAds::BannerIOS:
            return "test/ios/banner";
        case TypeAds::RewardedAndroid:
            return "test/android/rewarded";
        case TypeAds::RewardedIOS:
            return "test/ios/rewarded";
        case TypeAds::AppOpenAndroid:
            return "test/android/app-open";
        case TypeAds::AppOpenIOS:
            return "test/ios/app-open";
    }
    return "Error";
}

std::vector<AdsInfo> AdsData::GetAdsInfos(bool useTestIds) const {
    Engine::Log::Info(useTestIds ? "Setup Editor Ads" : "Setup RunTime Ads");
    std::vector<AdsInfo> infos;
    infos.reserve(TYPE_ADS_COUNT);
    // Relies on the enum values running from 0 to TYPE_ADS_COUNT - 1 without gaps, since the index
    // is cast straight to the type.
    for (int i = 0; i < TYPE_ADS_COUNT; ++i) {
        auto type = static_cast<TypeAds>(i);
        AdsInfo info;
        info.TypeAds = type;
        // An id of blanks alone ends up empty, which AdsMN::LoadAdCoroutine takes as no unit and
        // does not load.
        info.ID = Trim(useTestIds ? TestUnitId(type) : UnitId(type));
        infos.push_back(std::move(info));
    }
    return infos;
}

void Validate(const AdsData& data, Engine::ValidationReport& report) {
    int position = static_cast<int>(data.BannerAdPosition);
    // The position is checked as a number because a cast enum can hold values that have no name.
    // The checks are independent, so one pass can report several errors.
    if (position < 0 || position > 2) report.Error("BannerAdPosition", "{} is not 0, 1 or 2", position);
    // The upper bound is included: 540 passes, 0 and 541 do not.
    if (data.BannerAdSize.Width <= 0 || data.BannerAdSize.Width > 540)
        report.Error("BannerAdSize.Width", "{} is not between 1 and 540", data.BannerAdSize.Width);
    if (data.BannerAdSize.Height <= 0 || data.BannerAdSize.Height > 960)
        report.Error("BannerAdSize.Height", "{} is not between 1 and 960", data.BannerAdSize.Height);
}

}  // namespace Core::Ads
