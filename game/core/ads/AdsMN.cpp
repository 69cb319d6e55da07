/*
 * Loads ads through the current provider, holds them ready by type, and shows, hides and reloads
 * them. Start fills _adsInfos and initialises the provider, whose callback begins the first loads;
 * after that, a shown ad's events start the next load and a failed load retries after a delay. A
 * full-screen ad on show is also held in _onScreen, so its slot can be refilled meanwhile, and
 * ReleaseShown ends it. Provider callbacks test a Ref first, since the component may be gone when
 * they run.
 */
#include "game/core/ads/AdsMN.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "game/core/scripts/PlayerPrefsExtension.h"

namespace Core::Ads {

using Platform::Ads::AdError;
using Platform::Ads::AdFormat;
using Platform::Ads::AdReward;
using Platform::Ads::AdValue;
using Platform::Ads::AdsProvider;
using Platform::Ads::AppState;
using Platform::Ads::FullScreenAd;

namespace {

bool IsInterstitialKind(TypeAds type) {
    // Video units count as interstitials: they share the slot field, the load format and the rule
    // of reloading on close.
    return type == TypeAds::InterstitialAndroid || type == TypeAds::InterstitialIOS ||
           type == TypeAds::InterstitialVideoAndroid || type == TypeAds::InterstitialVideoIOS;
}

bool IsRewardedKind(TypeAds type) {
    return type == TypeAds::RewardedAndroid || type == TypeAds::RewardedIOS;
}

bool IsAppOpenKind(TypeAds type) {
    return type == TypeAds::AppOpenAndroid || type == TypeAds::AppOpenIOS;
}

bool IsBannerKind(TypeAds type) {
    return type == TypeAds::BannerAndroid || type == TypeAds::BannerIOS;
}

// The info's field that holds a full-screen ad of its type.
std::shared_ptr<FullScreenAd>& FullScreenSlot(AdsInfo& info) {
    // Returns a reference, so callers assign or reset the slot in place. A banner's info falls
    // through to InterstitialAd, which stays empty for it; this lets ReleaseShown go over the
    // whole table without sorting out banners.
    if (IsRewardedKind(info.TypeAds)) return info.RewardedAd;
    if (IsAppOpenKind(info.TypeAds)) return info.AppOpenAd;
    return info.InterstitialAd;
}

}  // namespace

// --- no-ads flag

bool AdsMN::NoAds() {
    return Core::Extension::PlayerPrefsExtension::GetBool(KEY_NO_ADS);
}

void AdsMN::SetNoAds(bool noAds) {
    // Stored before hiding. Loaded full-screen ads are kept, as the flag is tested when one is
    // asked for; clearing the flag does not bring the banner back by itself.
    Core::Extension::PlayerPrefsExtension::SetBool(KEY_NO_ADS, noAds);
    if (noAds) HideBannerAd();
}

// --- static entry points

void AdsMN::ShowUnlessNoAds(const char* blockedLine, void (AdsMN::*show)()) {
    // Takes the show step as a member pointer, so the four callers share one order of tests:
    // instance, then flag. Without an instance nothing is logged.
    auto self = Instance();
    if (!self) return;
    if (NoAds()) {
        Engine::Log::Info(blockedLine);
        return;
    }
    (self.Get()->*show)();
}

void AdsMN::ShowInterstitialAd() {
    ShowUnlessNoAds("Can't show Interstitial Ad Because Active NoAds", &AdsMN::ShowInterstitial);
}

void AdsMN::ShowInterstitialVideoAd() {
    ShowUnlessNoAds("Can't show Interstitial Video Ad Because Active NoAds", &AdsMN::ShowInterstitialVideo);
}

void AdsMN::ShowRewardAd(std::function<void(const AdReward&)> onReward) {
    // Goes past the no-ads test: a rewarded ad can still be shown, for its reward, when the flag
    // is set.
    if (auto self = Instance()) self->ShowReward(std::move(onReward));
}

void AdsMN::ShowAppOpenAd() {
    ShowUnlessNoAds("Can't show App Open Ad Because Active NoAds", &AdsMN::ShowAppOpen);
}

void AdsMN::ShowBannerAd() {
    ShowUnlessNoAds("Can't show Banner Ad Because Active NoAds", &AdsMN::ShowBanner);
}

void AdsMN::HideBannerAd() {
    // Hiding ignores the no-ads flag, which SetNoAds counts on: it calls this after the flag is
    // already on.
    if (auto self = Instance()) self->HideBanner();
}

bool AdsMN::IsReadyShowRewardAd() {
    AdsInfo* info = GetAdInfo(TypeAds::RewardedAndroid);
    // True only when an ad sits in the slot and says it can be shown, the same two conditions
    // ShowFullScreen tests, but without its error line.
    return info != nullptr && info->RewardedAd && info->RewardedAd->CanShowAd();
}

AdsInfo* AdsMN::GetAdInfo(TypeAds type) {
    auto self = Instance();
    if (!self) return nullptr;
    // The result points into _adsInfos, so it holds only until Init fills the table again. Code
    // that waits or gets called back looks the info up afresh instead of keeping the pointer.
    auto it = std::find_if(self->_adsInfos.begin(), self->_adsInfos.end(),
                           [type](const AdsInfo& info) { return info.TypeAds == type; });
    return it == self->_adsInfos.end() ? nullptr : &*it;
}

// --- lifecycle

void AdsMN::Awake() {
    Singleton<AdsMN>::Awake();
    // The base Awake may have marked this component for destruction; it then loads no data.
    if (IsDestroyPending()) return;
    // Data already set wins over the file. If the file cannot be loaded, _adsData stays as it is.
    if (!_hasData) {
        if (auto table = Engine::Assets::Load<AdsData>(DATA_FILE)) _adsData = *table;
    }
}

void AdsMN::Start() {
    Init();
}

void AdsMN::Init() {
    // Must come before Initialize, whose callback starts loads that find their unit in this table.
    _adsInfos = _adsData.GetAdsInfos(_useTestAds);
    AdsProvider* provider = AdsProvider::Current();
    // The table is filled even so; its slots stay empty, and show calls log that the ad is not
    // ready.
    if (provider == nullptr) {
        Engine::Log::Error("Ads: no ads service is running; no ad is loaded");
        return;
    }
    Engine::Ref<AdsMN> self(this);
    provider->Initialize([self] {
        if (!self) return;
        Engine::Log::Info("Ads initialized successfully.");
        // The same types that the show methods and IsReadyShowRewardAd ask for. A type missing
        // here would get no first load and so would never become ready.
        for (TypeAds type : {TypeAds::InterstitialAndroid, TypeAds::InterstitialVideoAndroid,
                             TypeAds::RewardedAndroid, TypeAds::BannerAndroid, TypeAds::AppOpenAndroid})
            self->LoadAd(type, 0.0f);
    });
    _appStateListener = provider->AddAppStateListener([self](AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
    _sceneListener = GetNode().GetRuntime().AddSceneLoadedListener([self](const Engine::SceneDefinition& scene) {
        if (self) self->OnSceneLoaded(scene);
    });
}

void AdsMN::OnDestroy() {
    // A listener id of 0 means none was added. The provider is asked for again rather than
    // remembered, as it may be gone by now.
    if (_sceneListener != 0) GetNode().GetRuntime().RemoveSceneLoadedListener(_sceneListener);
    if (AdsProvider* provider = AdsProvider::Current(); provider != nullptr && _appStateListener != 0)
        provider->RemoveAppStateListener(_appStateListener);
    for (AdsInfo& info : _adsInfos) {
        for (auto* ad : {&info.InterstitialAd, &info.RewardedAd, &info.AppOpenAd}) {
            if (*ad) (*ad)->Destroy();
        }
        if (info.BannerView) info.BannerView->Destroy();
    }
    // An ad on show whose slot has been emptied or refilled is held only here, so the loop above
    // does not reach it.
    for (auto& ad : _onScreen) ad->Destroy();
    _onScreen.clear();
}

// --- loading

void AdsMN::LoadAd(TypeAds type, float delay) {
    // Returns without waiting for the ad. Each call starts its own routine and nothing merges two
    // for one type, so two loads of a type can overlap.
    StartRoutine(LoadAdCoroutine(type, delay));
}

Engine::Routine AdsMN::LoadAdCoroutine(TypeAds type, float delay) {
    co_await Engine::Wait(delay);
    // Waits for the network with no time limit, so a load asked for offline goes ahead once the
    // connection is back.
    if (!Engine::Reachability::IsReachable())
        co_await Engine::WaitUntil([] { return Engine::Reachability::IsReachable(); });
    // Looked up after the waits, not before, because the table may have changed in between. An
    // empty id ends the load for good, without a retry.
    AdsInfo* info = GetAdInfo(type);
    if (info == nullptr || info->ID.empty()) co_return;
    if (IsBannerKind(type))
        LoadBannerAd(*info);
    else if (IsRewardedKind(type))
        LoadRewardedAd(*info);
    else if (IsAppOpenKind(type))
        LoadAppOpenAd(*info);
    else
        LoadInterstitialAd(*info);
}

void AdsMN::LoadInterstitialAd(AdsInfo& info) {
    LoadFullScreenAd(info, AdFormat::Interstitial, "Interstitial ad failed to load an ad with error : ",
                     "Interstitial ad loaded with response : ");
}

void AdsMN::LoadRewardedAd(AdsInfo& info) {
    LoadFullScreenAd(info, AdFormat::Rewarded, "Reward ad failed to load an ad with error : ",
                     "Reward ad loaded with response : ");
}

void AdsMN::LoadAppOpenAd(AdsInfo& info) {
    // The null line means a successful app-open load is not logged.
    LoadFullScreenAd(info, AdFormat::AppOpen, "App open ad failed to load an ad with error : ", nullptr);
}

void AdsMN::LoadFullScreenAd(AdsInfo& info, AdFormat format, const char* failedLine, const char* loadedLine) {
    AdsProvider* provider = AdsProvider::Current();
    if (provider == nullptr) return;
    // The previous ad goes, unless it is on screen: that one lives on until it closes or fails to show.
    std::shared_ptr<FullScreenAd>& slot = FullScreenSlot(info);
    if (slot && !IsOnScreen(slot.get())) slot->Destroy();
    // Emptied even when the ad is on screen, so the type counts as not ready until the new ad
    // comes; _onScreen holds the share that keeps the showing one alive.
    slot.reset();

    Engine::Ref<AdsMN> self(this);
    // The type is captured instead of `info`, a reference that may no longer be valid when the
    // answer arrives.
    TypeAds type = info.TypeAds;
    provider->Load(format, info.ID,
                   [self, type, failedLine, loadedLine](std::shared_ptr<FullScreenAd> ad,
                                                        std::optional<AdError> error) {
                       // The component is gone and will never release this ad, so it is destroyed
                       // here.
                       if (!self) {
                           if (ad) ad->Destroy();
                           return;
                       }
                       // A missing ad and an error both count as failure; without an error the
                       // line ends in "no ad". The retry repeats at the same delay for as long as
                       // loads fail.
                       if (!ad || error) {
                           Engine::Log::Error("{}{}", failedLine, error ? error->ToString() : "no ad");
                           self->LoadAd(type, RETRY_LOAD_SECONDS);
                           return;
                       }
                       AdsInfo* info = GetAdInfo(type);
                       if (info == nullptr) {
                           ad->Destroy();
                           return;
                       }
                       std::shared_ptr<FullScreenAd>& slot = FullScreenSlot(*info);
                       // Two loads in flight: the later answer replaces the earlier ad.
                       if (slot && slot != ad && !self->IsOnScreen(slot.get())) slot->Destroy();
                       slot = ad;
                       self->RegisterEventHandlers(ad, type);
                       if (loadedLine != nullptr) Engine::Log::Info("{}{}", loadedLine, ad->ResponseInfo());
                   });
}

void AdsMN::LoadBannerAd(AdsInfo& info) {
    AdsProvider* provider = AdsProvider::Current();
    if (provider == nullptr) return;
    // The old view is destroyed before its replacement is made, so a reload does not leave two
    // banners.
    if (info.BannerView) info.BannerView->Destroy();
    info.BannerView = provider->CreateBanner(info.ID, _adsData.BannerAdSize, _adsData.BannerAdPosition);
    info.BannerView->LoadAd();
    RegisterBannerEventHandlers(info.BannerView);
}

void AdsMN::RegisterEventHandlers(const std::shared_ptr<FullScreenAd>& shared, TypeAds type) {
    std::string name(TypeAdsName(type));
    Engine::Ref<AdsMN> self(this);
    std::weak_ptr<FullScreenAd> weak = shared;  // the ad holds these handlers: no owning capture
    FullScreenAd& ad = *shared;
    ad.OnAdPaid = [name](const AdValue& value) {
        Engine::Log::Info("{} paid {} {}.", name, value.Value, value.CurrencyCode);
    };
    ad.OnAdImpressionRecorded = [name] { Engine::Log::Info(name + " recorded an impression."); };
    ad.OnAdClicked = [name] { Engine::Log::Info(name + " was clicked."); };
    ad.OnAdFullScreenContentOpened = [self, name, type] {
        Engine::Log::Info(name + " full screen content opened.");
        // Rewarded and app-open ads fetch their successor as soon as they open. The load empties
        // the slot, while the ad on show lives on through _onScreen.
        if (self && (IsRewardedKind(type) || IsAppOpenKind(type))) self->LoadAd(type, 0.0f);
    };
    ad.OnAdFullScreenContentClosed = [self, name, type, weak] {
        Engine::Log::Info(name + " full screen content closed.");
        if (!self) return;
        // Interstitials wait until they close before the next load. The other kinds already began
        // theirs on opening and must not start a second one here.
        if (IsInterstitialKind(type)) self->LoadAd(type, 0.0f);
        self->ReleaseShown(weak.lock());
    };
    ad.OnAdFullScreenContentFailed = [self, name, type, weak](const AdError& error) {
        Engine::Log::Error("{} failed to open full screen content with error : {}", name, error.ToString());
        if (!self) return;
        // Every kind reloads here, since an ad that failed to show has not gone through the reload
        // on opening or closing.
        self->LoadAd(type, 0.0f);
        self->ReleaseShown(weak.lock());
    };
}

void AdsMN::RegisterBannerEventHandlers(const std::shared_ptr<Platform::Ads::BannerView>& shared) {
    std::weak_ptr<Platform::Ads::BannerView> weak = shared;
    Platform::Ads::BannerView& banner = *shared;
    banner.OnBannerAdLoaded = [weak] {
        // A weak pointer for the same reason as with full-screen ads: the view holds this handler,
        // and an owning capture would keep the view alive for good.
        auto view = weak.lock();
        Engine::Log::Info("Banner view loaded an ad with response : {}", view ? view->ResponseInfo() : "");
    };
    banner.OnBannerAdLoadFailed = [](const AdError& error) {
        Engine::Log::Error("Banner view failed to load an ad with error : {}", error.ToString());
    };
    banner.OnAdPaid = [](const AdValue& value) {
        Engine::Log::Info("Banner view paid {} {}.", value.Value, value.CurrencyCode);
    };
    banner.OnAdImpressionRecorded = [] { Engine::Log::Info("Banner view recorded an impression."); };
    banner.OnAdClicked = [] { Engine::Log::Info("Banner view was clicked."); };
    banner.OnAdFullScreenContentOpened = [] { Engine::Log::Info("Banner view full screen content opened."); };
    banner.OnAdFullScreenContentClosed = [] { Engine::Log::Info("Banner view full screen content closed."); };
}

// --- showing

void AdsMN::ShowFullScreen(TypeAds type, const char* notReady, const char* showing,
                           std::function<void(const AdReward&)> onReward) {
    AdsInfo* info = GetAdInfo(type);
    std::shared_ptr<FullScreenAd> ad = info != nullptr ? FullScreenSlot(*info) : nullptr;
    // When nothing can be shown, onReward is dropped without being called; a caller that must know
    // beforehand asks IsReadyShowRewardAd.
    if (!ad || !ad->CanShowAd()) {
        Engine::Log::Error(notReady);
        return;
    }
    Engine::Log::Info(showing);
    // Listed before Show, so an event raised during Show already finds the ad in _onScreen and
    // ReleaseShown can end it.
    _onScreen.push_back(ad);
    ad->Show(std::move(onReward));
}

void AdsMN::ShowInterstitial() {
    ShowFullScreen(TypeAds::InterstitialAndroid, "Interstitial ad is not ready yet.", "Showing interstitial ad.");
}

void AdsMN::ShowInterstitialVideo() {
    ShowFullScreen(TypeAds::InterstitialVideoAndroid, "Interstitial video ad is not ready yet.",
                   "Showing interstitial video ad.");
}

void AdsMN::ShowReward(std::function<void(const AdReward&)> onReward) {
    ShowFullScreen(TypeAds::RewardedAndroid, "Rewarded ad is not ready yet.", "Showing reward ad.",
                   std::move(onReward));
}

void AdsMN::ShowAppOpen() {
    ShowFullScreen(TypeAds::AppOpenAndroid, "App open ad is not ready yet.", "Showing app open ad.");
}

void AdsMN::ShowBanner() {
    SetBannerShown(true);
}

void AdsMN::HideBanner() {
    SetBannerShown(false);
}

void AdsMN::SetBannerShown(bool shown) {
    AdsInfo* info = GetAdInfo(TypeAds::BannerAndroid);
    // The view exists from LoadBannerAd on, even before its ad has arrived, so this error means no
    // banner was created yet.
    if (info == nullptr || !info->BannerView) {
        Engine::Log::Error("Banner Ad is not ready yet");
        return;
    }
    Engine::Log::Info(shown ? "Show Banner Ad" : "Hide Banner Ad");
    if (shown)
        info->BannerView->Show();
    else
        info->BannerView->Hide();
}

void AdsMN::ReleaseShown(const std::shared_ptr<FullScreenAd>& ad) {
    // Null when the ad was already gone by the time its event locked the weak pointer.
    if (!ad) return;
    auto it = std::find(_onScreen.begin(), _onScreen.end(), ad);
    // An ad not in the list has been released before, so a second closing event does not destroy
    // it again.
    if (it == _onScreen.end()) return;
    // This copy keeps the ad alive while the list and the slot give up their shares, so that
    // Destroy can come last.
    std::shared_ptr<FullScreenAd> shown = *it;
    _onScreen.erase(it);
    for (AdsInfo& info : _adsInfos) {
        std::shared_ptr<FullScreenAd>& slot = FullScreenSlot(info);
        // Only a slot still holding this ad is emptied; one already refilled with the next ad
        // keeps it.
        if (slot == shown) slot.reset();
    }
    shown->Destroy();
}

bool AdsMN::IsOnScreen(const FullScreenAd* ad) const {
    // Compares addresses, so it tells this very ad object apart from another one of the same type.
    return std::any_of(_onScreen.begin(), _onScreen.end(), [ad](const auto& shown) { return shown.get() == ad; });
}

// --- notifications

void AdsMN::OnAppStateChanged(AppState state) {
    Engine::Log::Info("App State changed to : {}", Platform::Ads::AppStateName(state));
    if (state == AppState::Foreground && _adsData.IsShowAppOpenAd) ShowAppOpen();
}

void AdsMN::OnSceneLoaded(const Engine::SceneDefinition& scene) {
    const auto& scenes = _adsData.SceneAssetsShowBanner;
    // With scenes {"a", "b"} listed, loading "c" hides the banner and loading "a" shows it.
    // Showing goes through the static entry point, so the no-ads flag still blocks it; before the
    // banner view exists, an unblocked call only logs an error.
    if (!_adsData.IsShowBannerAd)
        HideBannerAd();
    else if (!scenes.empty() && std::find(scenes.begin(), scenes.end(), scene.Path) == scenes.end())
        HideBannerAd();
    else
        ShowBannerAd();
}

}  // namespace Core::Ads
