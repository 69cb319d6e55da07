/*
 * Runs bundle loading as a routine and shares its state through a few members. Awake settles the
 * settings, Start begins either the local read or the download routine, and that work fills
 * _bundles and finally raises _isDone. Update watches the flag and releases the callers queued in
 * _waiters, while a one-second timer copies _assetBundleProgress into the widgets. Settings handed
 * over before Awake take precedence over the data asset.
 */
#include "game/core/ui/UIAssetBundleMN.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Core::AssetBundle {

std::string UIAssetBundleMN::ProgressText(float progress) {
    // NaN would pass through clamp unchanged and has no valid integer conversion, so non-finite
    // values become 0 first: infinity gives "0%", while 1.7 is clamped and gives "100%".
    if (!std::isfinite(progress)) progress = 0.0f;
    return std::to_string(static_cast<int>(std::trunc(std::clamp(progress, 0.0f, 1.0f) * 100.0f))) + "%";
}

void UIAssetBundleMN::SetAssetBundleData(AssetBundleData data) {
    _assetBundleData = std::move(data);
    _hasData = true;
}

void UIAssetBundleMN::SetWidgets(Engine::Image* fillLoading, Engine::Text* progressLoading, Engine::Node* panelLoading) {
    _imgFillLoading = Engine::Ref<Engine::Image>(fillLoading);
    _txtProgressLoading = Engine::Ref<Engine::Text>(progressLoading);
    _panelLoading = Engine::Ref<Engine::Node>(panelLoading);
}

void UIAssetBundleMN::Awake() {
    Singleton::Awake();
    if (!_hasData)
        if (auto table = Engine::Assets::Load<AssetBundleData>(DATA_FILE)) SetAssetBundleData(*table);
    // The listener captures this, so its handle is kept for OnDestroy to remove; a handle of 0
    // stands for no registration.
    _sceneLoadedListener = GetNode().GetRuntime().AddSceneLoadedListener([this](const Engine::SceneDefinition&) {
        if (_assetBundleData.IsCloseWhenLoadScene) CloseAssetBundleLoading();
    });
}

void UIAssetBundleMN::Start() {
    Init();
    InvokeRepeating([this] { ChangeProgressLoading(); }, 1.0f, 1.0f);
    if (Engine::Node* panel = _panelLoading.Get()) panel->SetActive(false);
}

void UIAssetBundleMN::Update() {
    // Tested on each frame, not just once, so a caller that queues up after completion is released
    // by a following Update.
    if (_isDone) ReleaseWaiters();
}

void UIAssetBundleMN::OnDestroy() {
    if (_sceneLoadedListener != 0) GetNode().GetRuntime().RemoveSceneLoadedListener(_sceneLoadedListener);
    _sceneLoadedListener = 0;
    // Nothing more will finish: whoever waits is let go rather than left hanging.
    ReleaseWaiters();
}

void UIAssetBundleMN::Init() {
    if (!_assetBundleData.DevelopmentPath().empty()) {
        _bundles = _assetBundleData.LoadAssetBundleEditor();
        _isDone = true;
        return;
    }
    StartRoutine(GetAllAssetBundleAsync());
}

Engine::Routine UIAssetBundleMN::GetAllAssetBundleAsync() {
    auto infos = std::make_shared<AssetBundleInfos>();
    co_await _assetBundleData.GetAssetBundleInfosAsync(infos);
    if (*infos)
        for (const AssetBundleInfo& info : **infos) co_await GetAssetBundleAsync(info);
    // A bundle that fails ends only its own routine, so the loop goes on to the next one and
    // _bundles holds just those that opened.
    _isDone = true;
}

// Taken by value so that the coroutine frame owns the info across its waits.
Engine::Routine UIAssetBundleMN::GetAssetBundleAsync(AssetBundleInfo info) {
    auto download = _cache.Request(info.Url, info.Version, info.Hash);
    while (!download->Poll()) {
        _assetBundleProgress = download->DownloadProgress();
        co_await Engine::NextFrame();
    }
    // The loop exits without reading the progress of its last poll, so it is read once more here.
    // The value belongs to one bundle, not to the whole list.
    _assetBundleProgress = download->DownloadProgress();
    if (download->Failed()) {
        Engine::Log::Error("Error download {}: {}", info.Url, download->Error());
        co_return;
    }
    Engine::Log::Info("Success download Asset Bundle:{}", info.Url);
    std::string error;
    auto bundle = LoadedAssetBundle::OpenFile(download->Path(), error);
    if (!bundle) {
        Engine::Log::Error("Error open {}: {}", info.Url, error);
        co_return;
    }
    LogScenePaths(*bundle);
    _bundles.push_back(std::move(*bundle));
}

void UIAssetBundleMN::ChangeProgressLoading() {
    if (Engine::Image* fill = _imgFillLoading.Get()) fill->FillAmount = _assetBundleProgress;
    if (Engine::Text* label = _txtProgressLoading.Get()) label->Content = ProgressText(_assetBundleProgress);
}

std::shared_ptr<Engine::AsyncOperation> UIAssetBundleMN::OpenAssetBundleLoadingAsync(std::function<void()> callback) {
    auto operation = std::make_shared<Engine::AsyncOperation>();
    auto manager = Instance();
    if (!manager || manager->IsDestroyPending()) {
        if (callback) Engine::Guard("Asset bundle loading callback", callback);
        operation->Complete();
        return operation;
    }
    if (Engine::Node* panel = manager->_panelLoading.Get()) panel->SetActive(true);
    manager->_waiters.push_back({operation, std::move(callback)});
    return operation;
}

void UIAssetBundleMN::CloseAssetBundleLoading() {
    if (auto manager = Instance())
        if (Engine::Node* panel = manager->_panelLoading.Get()) panel->SetActive(false);
}

void UIAssetBundleMN::ReleaseWaiters() {
    // The list is detached before any callback runs: a callback may call
    // OpenAssetBundleLoadingAsync, and a push into the vector being walked could invalidate the
    // loop. Such a new waiter stays in _waiters for a later release.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (Waiter& waiter : waiters) {
        if (waiter.Callback) Engine::Guard("Asset bundle loading callback", waiter.Callback);
        waiter.Operation->Complete();
    }
}

}  // namespace Core::AssetBundle
