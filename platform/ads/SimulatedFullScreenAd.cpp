/*
 * Passes showing and destroying on to the provider, which runs the display, and does nothing once
 * the provider is gone.
 */
#include "platform/ads/SimulatedFullScreenAd.h"

#include "platform/ads/SimulatedAdsProvider.h"

namespace Platform::Ads {

SimulatedFullScreenAd::SimulatedFullScreenAd(SimulatedAdsProvider& provider, AdFormat format, std::string unitId,
                                             std::string responseInfo)
    : _provider(&provider), _format(format), _unitId(std::move(unitId)), _responseInfo(std::move(responseInfo)) {}

SimulatedFullScreenAd::~SimulatedFullScreenAd() {
    // This also runs after Destroy(), so Forget can be called twice for the same ad.
    if (auto* provider = _provider.Get()) provider->Forget(this);
}

void SimulatedFullScreenAd::Show(RewardCallback onReward) {
    if (auto* provider = _provider.Get()) provider->ShowAd(shared_from_this(), std::move(onReward));
}

void SimulatedFullScreenAd::Destroy() {
    if (_destroyed) return;
    auto self = weak_from_this().lock();  // the provider may drop the last other owner
    // Set before Forget, so a nested Destroy() returns at the check above.
    _destroyed = true;
    if (auto* provider = _provider.Get()) provider->Forget(this);
}

}  // namespace Platform::Ads
