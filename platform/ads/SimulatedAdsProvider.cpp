/*
 * Plays the part of an ads service inside the app: it answers loads from per-unit scripts and
 * shows a placeholder instead of real ads. Requests are queued through Later and delivered by
 * Update in a later frame, which keeps callbacks out of the call that asked. ShowAd puts one ad at
 * a time in _showing; the countdown, clicks and closing act on that ad, and EndShow clears it
 * before reporting the close. Full-screen ads and banners belong to their callers; the provider
 * tracks them through raw or weak pointers. Time is unscaled, so a paused game still gets its
 * answers.
 */
#include "platform/ads/SimulatedAdsProvider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/app/AppFocus.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/ads/SimulatedBannerView.h"
#include "platform/ads/SimulatedFullScreenAd.h"

namespace Platform::Ads {

namespace {

const AdError NETWORK_ERROR{2, "Network error: the device is offline."};
const AdError NOT_FULL_SCREEN{0, "Invalid request: banners load through a banner view."};
// This error and the next share code 1, so a handler can tell them apart by the message only.
const AdError ALREADY_SHOWN{1, "The ad was already shown or destroyed."};
const AdError ANOTHER_ON_SCREEN{1, "Another ad is already on screen."};

const char* FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial ad";
        case AdFormat::Rewarded:
            return "Rewarded ad";
        case AdFormat::AppOpen:
            return "App open ad";
        case AdFormat::Banner:
            return "Banner ad";
    }
    return "Ad";
}

// Runs an event handler of an ad inside the exception guard; an unset handler is skipped.
template <typename F, typename... Args>
void Raise(const char* what, const F& handler, const Args&... args) {
    if (handler) Engine::Guard(what, [&] { handler(args...); });
}

}  // namespace

SimulatedAdsProvider::~SimulatedAdsProvider() {
    // Clears the registration only if it is this provider's own, so destroying one provider does
    // not unregister another.
    if (AdsProvider::Current() == this) AdsProvider::SetCurrent(nullptr);
}

// --- AdsProvider

void SimulatedAdsProvider::Initialize(std::function<void()> onInitialized) {
    // Repeated calls are counted and each is answered; there is no check for an earlier
    // initialization.
    ++_initializeCount;
    Later([onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized();
    });
}

void SimulatedAdsProvider::Load(AdFormat format, const std::string& unitId, LoadCallback callback) {
    Record(format, unitId);
    // The outcome is fixed when the load is requested, not when it is answered. Going offline
    // during the latency does not fail a load already under way, and a scripted failure is used up
    // at once.
    std::optional<AdError> error = format == AdFormat::Banner ? NOT_FULL_SCREEN : LoadOutcome(unitId);
    // The response number is taken at request time too, so numbers follow the order of requests
    // even when latencies make the answers arrive in another order.
    int response = _nextResponse++;
    Engine::Ref<SimulatedAdsProvider> self(this);
    Later(
        [self, format, unitId, error, response, callback = std::move(callback)] {
            if (!callback) return;
            // A provider that is gone by now cannot back a new ad, so the caller gets the network
            // error. The callback still receives exactly one of ad and error.
            if (error || !self.IsAlive()) {
                callback(nullptr, error ? *error : NETWORK_ERROR);
                return;
            }
            auto ad = std::make_shared<SimulatedFullScreenAd>(*self.Get(), format, unitId,
                                                              fmt::format("Simulated {} {} #{}",
                                                                          AdFormatName(format), unitId, response));
            // A raw pointer, so tracking does not keep the ad alive; the entry has to be removed
            // through Forget before the ad is freed.
            self->_liveAds.push_back(ad.get());
            callback(ad, std::nullopt);
        },
        Script(unitId).Latency);
}

std::shared_ptr<BannerView> SimulatedAdsProvider::CreateBanner(const std::string& unitId, AdSize size,
                                                               AdPosition position) {
    auto banner = std::make_shared<SimulatedBannerView>(*this, unitId, size, position);
    // The list does not own banners: one that its caller drops expires here and is swept out by
    // RefreshBanner.
    _banners.push_back(banner);
    return banner;
}

int SimulatedAdsProvider::AddAppStateListener(std::function<void(AppState)> listener) {
    int id = _nextListenerId++;
    _appStateListeners.emplace(id, std::move(listener));
    return id;
}

void SimulatedAdsProvider::RemoveAppStateListener(int id) {
    _appStateListeners.erase(id);
}

// --- scripting

SimulatedAdsProvider::UnitScript& SimulatedAdsProvider::Script(const std::string& unitId) {
    // An unknown unit gets a default script on first use, so units need no registration.
    return _scripts[unitId];
}

void SimulatedAdsProvider::SetFill(const std::string& unitId, bool fill) {
    Script(unitId).Fill = fill;
}

void SimulatedAdsProvider::FailNextLoads(const std::string& unitId, int count, AdError error) {
    UnitScript& script = Script(unitId);
    // The count replaces what was left of an earlier one, and a negative count means none. Calling
    // with 3 and then with 1 leaves one failure.
    script.FailLoads = std::max(0, count);
    script.LoadError = std::move(error);
}

void SimulatedAdsProvider::SetLatency(const std::string& unitId, float seconds) {
    // Load reads the latency when it is called, so a change leaves requests already queued as they
    // are.
    Script(unitId).Latency = std::max(0.0f, seconds);
}

void SimulatedAdsProvider::FailNextShows(const std::string& unitId, int count, AdError error) {
    UnitScript& script = Script(unitId);
    script.FailShows = std::max(0, count);
    script.ShowError = std::move(error);
}

void SimulatedAdsProvider::SetReachability(Engine::NetworkReachability reachability) {
    // This sets the engine's global reachability, so other code that asks the engine is affected
    // as well as the ads.
    Engine::Reachability::Set(reachability);
}

void SimulatedAdsProvider::SetForeground(bool foreground) {
    RaiseAppState(foreground ? AppState::Foreground : AppState::Background);
}

void SimulatedAdsProvider::Record(AdFormat format, const std::string& unitId) {
    // Load records before the outcome is known, so failed requests are in the history too. The
    // running number is shared by all units and gives their overall order.
    _requests[unitId].push_back({format, Engine::Time::TotalTime(), Engine::Time::UnscaledTotalTime(),
                                 Engine::Time::FrameCount(), ++_requestCount});
}

void SimulatedAdsProvider::Later(std::function<void()> deliver, float delay) {
    // Keeps both the frame and the due time. With no delay an entry queued in frame 10 runs in
    // frame 11 at the earliest; with a delay of 0.5 queued at time 2.0 it waits for the first
    // update at 2.5 or later.
    _pending.push_back({Engine::Time::FrameCount(), Engine::Time::UnscaledTotalTime() + delay, std::move(deliver)});
}

std::optional<AdError> SimulatedAdsProvider::LoadOutcome(const std::string& unitId) {
    // Being offline is checked first and uses up no scripted failure. With FailLoads at 2, an
    // offline request leaves it at 2; the next two online requests get the scripted error, and the
    // third depends on Fill.
    if (!Engine::Reachability::IsReachable()) return NETWORK_ERROR;
    UnitScript& script = Script(unitId);
    if (script.FailLoads > 0) {
        --script.FailLoads;
        return script.LoadError;
    }
    if (!script.Fill) return AdError{3, "No fill."};
    return std::nullopt;
}

// --- showing

void SimulatedAdsProvider::ShowAd(const std::shared_ptr<SimulatedFullScreenAd>& ad,
                                  FullScreenAd::RewardCallback onReward) {
    // The queued events hold the ad weakly: if its owner drops it before they are delivered, they
    // are skipped.
    std::weak_ptr<SimulatedFullScreenAd> weak = ad;
    auto fail = [this, weak](AdError error) {
        Later([weak, error] {
            auto a = weak.lock();
            if (a && !a->_destroyed) Raise("Ad failed to open", a->OnAdFullScreenContentFailed, error);
        });
    };
    if (!ad->CanShowAd()) return fail(ALREADY_SHOWN);
    UnitScript& script = Script(ad->UnitId());
    // This is checked before the ad on screen, so a scripted failure is used up even while another
    // ad shows. The ad is marked as shown and cannot be tried again.
    if (script.FailShows > 0) {
        --script.FailShows;
        ad->_shown = true;
        return fail(script.ShowError);
    }
    // An ad refused here is not marked as shown, so its owner can show it again once the screen is
    // free.
    if (_showing) return fail(ANOTHER_ON_SCREEN);
    ad->_shown = true;
    _showing = ad;
    _onReward = std::move(onReward);
    _rewarded = false;
    // Only a rewarded ad counts down; zero means there is nothing to wait for.
    _countdown = ad->Format() == AdFormat::Rewarded ? REWARD_SECONDS : 0.0f;
    RefreshPlaceholder();
    Later([weak] {
        auto a = weak.lock();
        if (!a || a->_destroyed) return;
        Raise("Ad opened", a->OnAdFullScreenContentOpened);
        // A handler may destroy the ad, so this is checked again before each further event; a
        // destroyed ad reports no impression or payment.
        if (a->_destroyed) return;
        Raise("Ad impression", a->OnAdImpressionRecorded);
        if (a->_destroyed) return;
        Raise("Ad paid", a->OnAdPaid, PAID);
    });
}

bool SimulatedAdsProvider::IsShowingAd() const {
    return _showing != nullptr;
}

const FullScreenAd* SimulatedAdsProvider::ShowingAd() const {
    return _showing.get();
}

void SimulatedAdsProvider::CloseAd() {
    // Closing a rewarded ad before its countdown ends gives the close event without the reward,
    // because EndShow drops the reward callback.
    EndShow(true);
}

void SimulatedAdsProvider::ClickAd() {
    if (_showing) {
        // The copy keeps the ad alive while its handler runs, even if that handler ends the show.
        // An ad on screen takes the click before any banner.
        auto ad = _showing;
        Raise("Ad clicked", ad->OnAdClicked);
        return;
    }
    for (auto& weak : _banners) {
        auto banner = weak.lock();
        if (banner && banner->IsVisible() && banner->IsLoaded()) {
            Raise("Banner clicked", banner->OnAdClicked);
            // Returning right after the handler matters: it may add banners, and the loop must not
            // go on over a changed list.
            return;
        }
    }
}

void SimulatedAdsProvider::FinishCountdown() {
    // The _rewarded flag limits the reward to one per show. It is set before the handler runs, so
    // a nested call from there ends here.
    if (!_showing || _showing->Format() != AdFormat::Rewarded || _rewarded) return;
    _countdown = 0.0f;
    _rewarded = true;
    // A copy, because the handler may close the ad, and EndShow then clears _onReward while the
    // callback is still running.
    auto reward = _onReward;
    RefreshPlaceholder();
    Raise("Ad reward", reward, REWARD);
}

int SimulatedAdsProvider::CountdownSeconds() const {
    // Rounds up, so 4.2 seconds left reads 5 and the display stays at 1 until the time is really
    // over.
    return _showing && _countdown > 0.0f ? int(std::ceil(_countdown)) : 0;
}

void SimulatedAdsProvider::EndShow(bool closed) {
    if (!_showing) return;
    // The show state is cleared before the close event is raised, so a handler can show the next
    // ad at once without being refused. The local pointer keeps the closed ad alive until its
    // handler returns.
    auto ad = std::move(_showing);
    _showing.reset();
    _onReward = nullptr;
    _countdown = 0.0f;
    RefreshPlaceholder();
    if (closed && !ad->_destroyed) Raise("Ad closed", ad->OnAdFullScreenContentClosed);
}

void SimulatedAdsProvider::Forget(SimulatedFullScreenAd* ad) {
    _liveAds.erase(std::remove(_liveAds.begin(), _liveAds.end(), ad), _liveAds.end());
    // Destroyed on screen: the placeholder goes away without a close event or a reward.
    if (_showing.get() == ad) EndShow(false);
}

int SimulatedAdsProvider::LiveAdCount() const {
    return int(std::count_if(_liveAds.begin(), _liveAds.end(), [](auto* ad) { return !ad->IsDestroyed(); }));
}

bool SimulatedAdsProvider::IsBannerShown() const {
    return _bannerStrip.IsAlive() && _bannerStrip->ActiveSelf();
}

const std::vector<AdLoadRequest>& SimulatedAdsProvider::LoadRequests(const std::string& unitId) const {
    // A shared empty list lets the function return a reference for a unit that was never
    // requested, without adding an entry for it.
    static const std::vector<AdLoadRequest> none;
    auto it = _requests.find(unitId);
    return it == _requests.end() ? none : it->second;
}

int SimulatedAdsProvider::LoadRequestCount(const std::string& unitId) const {
    return int(LoadRequests(unitId).size());
}

Engine::Node* SimulatedAdsProvider::PlaceholderNode() const {
    return _placeholder.Get();
}

Engine::Node* SimulatedAdsProvider::BannerNode() const {
    return _bannerStrip.Get();
}

void SimulatedAdsProvider::RaiseAppState(AppState state) {
    auto listeners = _appStateListeners;  // listeners may remove themselves
    for (auto& [id, listener] : listeners) {
        // Looks in the live table again, so a listener removed by an earlier one in this round is
        // not called. One added during the round waits for the next change.
        if (_appStateListeners.count(id) != 0) Raise("App state listener", listener, state);
    }
}

// --- lifecycle

void SimulatedAdsProvider::Awake() {
    // An existing provider stays current; this one steps in only when there is none.
    if (AdsProvider::Current() == nullptr) AdsProvider::SetCurrent(this);
    _focusListener = Engine::AppFocus::AddListener([this](bool focused) { SetForeground(focused); });
    BuildPlaceholder();
}

void SimulatedAdsProvider::OnDestroy() {
    // The focus listener captured this object, so it must be removed before the object goes away.
    Engine::AppFocus::RemoveListener(_focusListener);
    if (AdsProvider::Current() == this) AdsProvider::SetCurrent(nullptr);
}

void SimulatedAdsProvider::Update() {
    if (!_pending.empty()) {
        std::int64_t frame = Engine::Time::FrameCount();
        double now = Engine::Time::UnscaledTotalTime();
        std::vector<Pending> due;
        // Moves the due entries behind the waiting ones and keeps the order within both groups.
        // From A due, B waiting, C due, the queue keeps B, and A then C are delivered.
        auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                           [&](const Pending& p) { return !(p.Frame < frame && p.Due <= now); });
        std::move(split, _pending.end(), std::back_inserter(due));
        _pending.erase(split, _pending.end());
        // Deliveries run from the separate list because they may call Later, which appends to
        // _pending. Entries added that way wait for a later frame.
        for (Pending& p : due) Engine::Guard("Simulated ads answer", p.Deliver);
    }
    if (_showing && _showing->Format() == AdFormat::Rewarded && !_rewarded) {
        _countdown -= Engine::Time::UnscaledDeltaTime();
        if (_countdown <= 0.0f)
            FinishCountdown();
        else
            RefreshPlaceholder();
    }
}

// --- the placeholder

void SimulatedAdsProvider::BuildPlaceholder() {
    using namespace Engine;
    Node& node = GetNode();
    if (node.GetBehaviour<Canvas>() == nullptr) node.AddBehaviour<Canvas>()->SortOrder = SORT_ORDER;

    Node* placeholder = Ui::CreateRect(node, "AdPlaceholder", Canvas::REFERENCE_RESOLUTION);
    _placeholder = Ref<Node>(placeholder);
    // The blocker is created first, so it lies behind the ad and the close button and keeps taps
    // from reaching the game below.
    Ui::CreateBlocker(*placeholder, "Blocker")->Color = {0.02f, 0.02f, 0.05f, 0.92f};
    Button* area = Ui::CreateButton(*placeholder, "Ad", "", {460, 640});
    if (auto* image = area->GetNode().GetBehaviour<Image>()) image->Color = {0.18f, 0.2f, 0.3f, 1.0f};
    area->OnClick.AddListener([this] { ClickAd(); });
    _title = Ref<Text>(Ui::CreateText(area->GetNode(), "Title", "", 34, {420, 200}, {0, 120}));
    _countdownText = Ref<Text>(Ui::CreateText(area->GetNode(), "Countdown", "", 30, {420, 80}, {0, -120}));
    // Anchored to the top right corner, hence the negative offsets that pull it inward.
    Button* close = Ui::CreateButton(*placeholder, "Close", "X", {72, 72}, {-24, -24}, {1.0f, 1.0f});
    close->OnClick.AddListener([this] { CloseAd(); });
    placeholder->SetActive(false);

    AdSize size = AdSize::FullBanner();
    // The strip starts at the bottom centre with the default size; RefreshBanner moves and resizes
    // it for the banner being shown. One strip serves all banners.
    Image* strip = Ui::CreateImage(node, "AdBanner", {float(size.Width), float(size.Height)}, {0, 0},
                                   {0.95f, 0.85f, 0.3f, 1.0f}, {}, {0.5f, 0.0f});
    _bannerStrip = Ref<Node>(&strip->GetNode());
    strip->GetNode().AddBehaviour<Button>()->OnClick.AddListener([this] { ClickAd(); });
    Text* bannerText = Ui::CreateText(strip->GetNode(), "Text", "", 22, {float(size.Width), float(size.Height)});
    bannerText->Color = {0.1f, 0.1f, 0.1f, 1.0f};
    _bannerText = Ref<Text>(bannerText);
    strip->GetNode().SetActive(false);
}

void SimulatedAdsProvider::RefreshPlaceholder() {
    // An ad can end while the scene is being torn down and the nodes are already gone, so there
    // may be nothing left to update.
    if (!_placeholder.IsAlive() || !_title.IsAlive() || !_countdownText.IsAlive()) return;
    _placeholder->SetActive(_showing != nullptr);
    if (!_showing) return;
    _title->Content = fmt::format("Test ad\n{}\n{}", FormatTitle(_showing->Format()), _showing->UnitId());
    if (_showing->Format() != AdFormat::Rewarded)
        _countdownText->Content.clear();
    else if (_rewarded)
        _countdownText->Content = fmt::format("Reward earned: {} {}", REWARD.Amount, REWARD.Type);
    else
        _countdownText->Content = fmt::format("Reward in {} s", CountdownSeconds());
}

void SimulatedAdsProvider::RefreshBanner() {
    if (!_bannerStrip.IsAlive() || !_bannerText.IsAlive()) return;
    std::shared_ptr<SimulatedBannerView> shown;
    // There is a single strip, so the first visible and loaded banner in creation order wins; a
    // second one appears only after that one is hidden or gone.
    for (auto& weak : _banners) {
        auto banner = weak.lock();
        if (banner && banner->IsVisible() && banner->IsLoaded()) {
            shown = banner;
            break;
        }
    }
    std::erase_if(_banners, [](const auto& weak) { return weak.expired(); });
    _bannerStrip->SetActive(shown != nullptr);
    if (!shown) return;
    auto* rect = _bannerStrip->GetBehaviour<Engine::RectTransform>();
    AdSize size = shown->Size();
    // Any position other than Top or Center falls to the bottom edge.
    glm::vec2 anchor = shown->Position() == AdPosition::Top      ? glm::vec2{0.5f, 1.0f}
                       : shown->Position() == AdPosition::Center ? glm::vec2{0.5f, 0.5f}
                                                                 : glm::vec2{0.5f, 0.0f};
    if (rect) rect->Place(anchor, {float(size.Width), float(size.Height)});
    _bannerText->Content = fmt::format("Test banner {}x{}  {}", size.Width, size.Height, shown->UnitId());
}

}  // namespace Platform::Ads
