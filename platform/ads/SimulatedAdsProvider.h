#pragma once
// SimulatedAdsProvider: an ads service that runs inside the game, for the desktop build and tests. A
// behaviour: put it on a node that survives scene loads; it makes itself the current provider while it
// lives. It serves every format from scripted answers per unit id (fill, failures, latency in real
// seconds), shows a visible full-screen placeholder for interstitial, rewarded and app-open ads (a close
// button; rewarded ads count down REWARD_SECONDS of real time and then grant the reward) and a banner
// strip of the banner's size, counts every load request per unit with its times, fails loads while the
// device has no network, and reports window focus as the app state. It draws no random numbers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/device/Reachability.h"
#include "platform/ads/AdsProvider.h"

namespace Platform::Ads {

class SimulatedFullScreenAd;
class SimulatedBannerView;

// One load request the service received.
struct AdLoadRequest {
    AdFormat Format = AdFormat::Interstitial;
    double Time = 0.0;          // scaled game seconds when it came
    double UnscaledTime = 0.0;  // real seconds when it came
    std::int64_t Frame = 0;
    int Sequence = 0;  // order among all requests the provider received, from 1
};

class SimulatedAdsProvider : public Engine::Behaviour, public AdsProvider {
public:
    static constexpr float REWARD_SECONDS = 5.0f;
    static constexpr int SORT_ORDER = 1000;  // above every screen and overlay
    static inline const AdReward REWARD{"coins", 10.0};
    static inline const AdValue PAID{1000, "USD"};

    ~SimulatedAdsProvider() override;

    // --- AdsProvider
    void Initialize(std::function<void()> onInitialized) override;
    void Load(AdFormat format, const std::string& unitId, LoadCallback callback) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    int AddAppStateListener(std::function<void(AppState)> listener) override;
    void RemoveAppStateListener(int id) override;

    // --- scripting, per unit id (a unit never scripted fills every request, answering on the next frame)
    void SetFill(const std::string& unitId, bool fill);
    // The next `count` loads of the unit fail with `error`, then the unit answers as scripted again.
    void FailNextLoads(const std::string& unitId, int count, AdError error = {3, "No fill."});
    // Real seconds between a request and its answer (at least the next frame).
    void SetLatency(const std::string& unitId, float seconds);
    // The next `count` shows of the unit's ads fail to open with `error`.
    void FailNextShows(const std::string& unitId, int count, AdError error = {1, "Ad failed to show."});
    void SetReachability(Engine::NetworkReachability reachability);
    // The app going to the background (false) or coming back (true), as a window focus change does.
    void SetForeground(bool foreground);

    // --- user actions on the placeholder
    bool IsShowingAd() const;
    const FullScreenAd* ShowingAd() const;
    // Presses the close button: closes the ad on screen (a rewarded ad before its countdown ends grants nothing).
    void CloseAd();
    // Clicks the ad on screen, or the banner when no ad is on screen.
    void ClickAd();
    // Ends the rewarded countdown now, granting the reward.
    void FinishCountdown();
    // Whole seconds left of the rewarded countdown, 0 when none runs.
    int CountdownSeconds() const;
    bool IsBannerShown() const;

    // --- what the service saw
    const std::vector<AdLoadRequest>& LoadRequests(const std::string& unitId) const;
    int LoadRequestCount(const std::string& unitId) const;
    int InitializeCount() const { return _initializeCount; }
    // Ads handed out and not yet destroyed.
    int LiveAdCount() const;

    // The placeholder widgets (tests click them through the UI).
    Engine::Node* PlaceholderNode() const;
    Engine::Node* BannerNode() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class SimulatedFullScreenAd;
    friend class SimulatedBannerView;

    struct UnitScript {
        bool Fill = true;
        int FailLoads = 0;
        AdError LoadError;
        float Latency = 0.0f;
        int FailShows = 0;
        AdError ShowError;
    };
    struct Pending {
        std::int64_t Frame;
        double Due;
        std::function<void()> Deliver;
    };

    UnitScript& Script(const std::string& unitId);
    void Record(AdFormat format, const std::string& unitId);
    // Runs `deliver` on a later frame, `delay` real seconds from now at the earliest.
    void Later(std::function<void()> deliver, float delay = 0.0f);
    // The error a load of the unit gets now, if any (consumes one scripted failure).
    std::optional<AdError> LoadOutcome(const std::string& unitId);
    void ShowAd(const std::shared_ptr<SimulatedFullScreenAd>& ad, FullScreenAd::RewardCallback onReward);
    void Forget(SimulatedFullScreenAd* ad);
    void EndShow(bool closed);
    void RaiseAppState(AppState state);
    void BuildPlaceholder();
    void RefreshPlaceholder();
    void RefreshBanner();

    std::map<std::string, UnitScript> _scripts;
    std::map<std::string, std::vector<AdLoadRequest>> _requests;
    std::vector<Pending> _pending;
    std::map<int, std::function<void(AppState)>> _appStateListeners;
    int _nextListenerId = 1;
    int _focusListener = 0;
    int _initializeCount = 0;
    int _requestCount = 0;
    int _nextResponse = 1;
    std::vector<SimulatedFullScreenAd*> _liveAds;
    std::vector<std::weak_ptr<SimulatedBannerView>> _banners;

    // The ad on screen.
    std::shared_ptr<SimulatedFullScreenAd> _showing;
    FullScreenAd::RewardCallback _onReward;
    float _countdown = 0.0f;
    bool _rewarded = false;

    Engine::Ref<Engine::Node> _placeholder;
    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _countdownText;
    Engine::Ref<Engine::Node> _bannerStrip;
    Engine::Ref<Engine::Text> _bannerText;
};

}  // namespace Platform::Ads
