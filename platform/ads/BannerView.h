#pragma once
// BannerView: a banner strip of one unit id, created hidden; it loads, then is shown and hidden. Its events
// come on the main thread; an unset handler is skipped.
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace Platform::Ads {

class BannerView {
public:
    virtual ~BannerView() = default;

    virtual const std::string& UnitId() const = 0;
    virtual AdSize Size() const = 0;
    virtual AdPosition Position() const = 0;
    // Asks for an ad; OnBannerAdLoaded or OnBannerAdLoadFailed follows.
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;
    // The description of the last answer, empty before one came.
    virtual std::string ResponseInfo() const = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
};

}  // namespace Platform::Ads
