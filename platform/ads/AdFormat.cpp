/*
 * Turns an ad format into a label backed by a string literal, so the view stays valid; values
 * outside the enumeration give "Unknown".
 */
#include "platform/ads/AdFormat.h"

namespace Platform::Ads {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "AppOpen";
    }
    return "Unknown";
}

}  // namespace Platform::Ads
