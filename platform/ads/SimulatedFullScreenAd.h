/*
 * Describes one single-use ad, which can be shown until it has been shown or destroyed, or its
 * provider is gone. Its own methods never set _shown; the provider, as a friend, has the access to
 * do so. Showing needs the ad to be owned by a shared_ptr, because Show hands the provider a share
 * of it.
 */
#pragma once
// SimulatedFullScreenAd: a full-screen ad handed out by the simulated provider; showing it puts the
// provider's placeholder on screen.
#include <memory>

#include "engine/core/Object.h"
#include "platform/ads/FullScreenAd.h"

namespace Platform::Ads {

class SimulatedAdsProvider;

class SimulatedFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<SimulatedFullScreenAd> {
public:
    SimulatedFullScreenAd(SimulatedAdsProvider& provider, AdFormat format, std::string unitId,
                          std::string responseInfo);
    ~SimulatedFullScreenAd() override;

    AdFormat Format() const override { return _format; }
    const std::string& UnitId() const override { return _unitId; }
    std::string ResponseInfo() const override { return _responseInfo; }
    bool CanShowAd() const override { return !_shown && !_destroyed && _provider.IsAlive(); }
    void Show(RewardCallback onReward = {}) override;
    void Destroy() override;
    bool IsDestroyed() const override { return _destroyed; }

private:
    friend class SimulatedAdsProvider;

    // Does not keep the provider alive, so it is checked on each use.
    Engine::Ref<SimulatedAdsProvider> _provider;
    AdFormat _format;
    std::string _unitId;
    std::string _responseInfo;
    bool _shown = false;
    bool _destroyed = false;
};

}  // namespace Platform::Ads
