#pragma once
// FullScreenAd: one loaded interstitial, rewarded or app-open ad. Shown once; its events come on the main
// thread. Whoever holds it sets the handlers it needs; an unset handler is skipped. Destroy frees it (an ad
// destroyed while on screen disappears without a close event or a reward).
#include <functional>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdTypes.h"

namespace Platform::Ads {

class FullScreenAd {
public:
    using RewardCallback = std::function<void(const AdReward&)>;
    virtual ~FullScreenAd() = default;

    virtual AdFormat Format() const = 0;
    virtual const std::string& UnitId() const = 0;
    // The service's description of the answer that brought the ad.
    virtual std::string ResponseInfo() const = 0;
    // Loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    // Shows the ad; a rewarded ad calls `onReward` when the player earns the reward.
    virtual void Show(RewardCallback onReward = {}) = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

}  // namespace Platform::Ads
