/*
 * Keeps one banner's flags and asks the provider to redraw its strip whenever they change. A load
 * is recorded and its outcome settled at once, but the answer comes back through the provider's
 * queue on a later frame. Each method looks the provider up first, so a view may outlive it.
 */
#include "platform/ads/SimulatedBannerView.h"

#include "platform/ads/SimulatedAdsProvider.h"

namespace Platform::Ads {

SimulatedBannerView::SimulatedBannerView(SimulatedAdsProvider& provider, std::string unitId, AdSize size,
                                         AdPosition position)
    : _provider(&provider), _unitId(std::move(unitId)), _size(size), _position(position) {}

SimulatedBannerView::~SimulatedBannerView() {
    if (auto* provider = _provider.Get()) provider->RefreshBanner();
}

void SimulatedBannerView::LoadAd() {
    auto* provider = _provider.Get();
    if (provider == nullptr || _destroyed) return;
    provider->Record(AdFormat::Banner, _unitId);
    // The outcome is taken at request time: with one scripted failure left, the first of two quick
    // loads gets the error and the second follows the fill setting.
    std::optional<AdError> error = provider->LoadOutcome(_unitId);
    int response = provider->_nextResponse++;
    std::weak_ptr<SimulatedBannerView> weak = weak_from_this();
    provider->Later(
        [weak, error, response] {
            auto self = weak.lock();
            if (!self || self->_destroyed) return;
            // A failed reload leaves _loaded alone, so a banner loaded earlier stays loaded.
            if (error) {
                if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(*error);
                return;
            }
            self->_loaded = true;
            self->_responseInfo = "Simulated banner " + self->_unitId + " #" + std::to_string(response);
            if (auto* p = self->_provider.Get()) p->RefreshBanner();
            if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        },
        provider->Script(_unitId).Latency);
}

void SimulatedBannerView::Show() {
    _visible = true;
    if (auto* provider = _provider.Get()) provider->RefreshBanner();
}

void SimulatedBannerView::Hide() {
    _visible = false;
    if (auto* provider = _provider.Get()) provider->RefreshBanner();
}

void SimulatedBannerView::Destroy() {
    _destroyed = true;
    if (auto* provider = _provider.Get()) provider->RefreshBanner();
}

}  // namespace Platform::Ads
