#pragma once
// AdFormat: the kinds of ad the ads service serves.
#include <string_view>

namespace Platform::Ads {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };

std::string_view AdFormatName(AdFormat format);

}  // namespace Platform::Ads
