#pragma once
// AdsProvider: the ads service the game talks to. Every answer and event comes later on the main thread,
// never from inside the call that asked for it. One provider is current at a time (set by whoever creates
// it); the game finds it through Current.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace Platform::Ads {

class AdsProvider {
public:
    // Exactly one of the two is set: the ad, or why there is none.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    virtual ~AdsProvider() = default;

    // Starts the service; `onInitialized` runs once it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Asks for an interstitial, rewarded or app-open ad of the unit (a banner format fails the request).
    virtual void Load(AdFormat format, const std::string& unitId, LoadCallback callback) = 0;
    // A banner view of the unit, hidden and not loaded.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    // The app coming to the foreground or going to the background.
    virtual int AddAppStateListener(std::function<void(AppState)> listener) = 0;
    virtual void RemoveAppStateListener(int id) = 0;

    // The provider in use, or null.
    static AdsProvider* Current();
    static void SetCurrent(AdsProvider* provider);
};

}  // namespace Platform::Ads
