/*
 * Holds the identity and state of one banner. Loading and showing are independent, so they may
 * come in either order, while destroying is final because no method clears that flag. The view
 * must be owned by a shared_ptr, since a waiting load answer finds it again through a weak
 * pointer.
 */
#pragma once
// SimulatedBannerView: a banner view of the simulated provider; while loaded and shown, the provider draws
// its strip.
#include <memory>

#include "engine/core/Object.h"
#include "platform/ads/BannerView.h"

namespace Platform::Ads {

class SimulatedAdsProvider;

class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
public:
    SimulatedBannerView(SimulatedAdsProvider& provider, std::string unitId, AdSize size, AdPosition position);
    ~SimulatedBannerView() override;

    const std::string& UnitId() const override { return _unitId; }
    AdSize Size() const override { return _size; }
    AdPosition Position() const override { return _position; }
    void LoadAd() override;
    void Show() override;
    void Hide() override;
    // True after Show() even if nothing has loaded yet; IsLoaded() tells the other half.
    bool IsVisible() const override { return _visible && !_destroyed; }
    void Destroy() override;
    bool IsDestroyed() const override { return _destroyed; }
    std::string ResponseInfo() const override { return _responseInfo; }
    bool IsLoaded() const { return _loaded; }

private:
    friend class SimulatedAdsProvider;

    Engine::Ref<SimulatedAdsProvider> _provider;
    std::string _unitId;
    AdSize _size;
    AdPosition _position;
    std::string _responseInfo;
    bool _loaded = false;
    bool _visible = false;
    bool _destroyed = false;
};

}  // namespace Platform::Ads
