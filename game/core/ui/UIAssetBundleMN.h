#pragma once
// The content-bundle service: on its first frame it fetches the running platform's bundle list, then each
// bundle through the versioned download cache, one after another, while a loading panel shows the progress
// (refreshed every second). In development mode it reads bundle files from a local folder instead. Either
// way it ends with IsDone, also when there is no list, so callers waiting through
// OpenAssetBundleLoadingAsync always get their callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Node.h"
#include "engine/web/WebCache.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/AssetBundleData.h"
#include "game/core/ui/LoadedAssetBundle.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Core::AssetBundle {

class UIAssetBundleMN : public Core::DesignPattern::Singleton<UIAssetBundleMN> {
public:
    static constexpr const char* DATA_FILE = "asset_bundles";

    // Shows the loading panel, waits until every download step has finished, then calls back (at once when
    // there is no manager). The operation completes with the callback.
    static std::shared_ptr<Engine::AsyncOperation> OpenAssetBundleLoadingAsync(std::function<void()> callback);
    static void CloseAssetBundleLoading();
    // "42%" for 0.426: the whole percentage, truncated.
    static std::string ProgressText(float progress);

    // Scene settings, read on the first frame; the data asset is read at creation otherwise.
    void SetAssetBundleData(AssetBundleData data);
    void SetWidgets(Engine::Image* fillLoading, Engine::Text* progressLoading, Engine::Node* panelLoading);
    // Where downloaded bundles are kept (default: "bundles" in the player's data folder).
    void SetCacheFolder(std::filesystem::path folder) { _cache = Engine::WebCache(std::move(folder)); }

    float AssetBundleProgress() const { return _assetBundleProgress; }
    bool IsDone() const { return _isDone; }
    const std::vector<LoadedAssetBundle>& LoadedBundles() const { return _bundles; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Waiter {
        std::shared_ptr<Engine::AsyncOperation> Operation;
        std::function<void()> Callback;
    };

    void Init();
    Engine::Routine GetAllAssetBundleAsync();
    Engine::Routine GetAssetBundleAsync(AssetBundleInfo info);
    void ChangeProgressLoading();
    void ReleaseWaiters();

    AssetBundleData _assetBundleData;
    bool _hasData = false;
    Engine::Ref<Engine::Image> _imgFillLoading;
    Engine::Ref<Engine::Text> _txtProgressLoading;
    Engine::Ref<Engine::Node> _panelLoading;
    float _assetBundleProgress = 0.0f;
    bool _isDone = false;
    Engine::WebCache _cache;
    std::vector<LoadedAssetBundle> _bundles;
    std::vector<Waiter> _waiters;
    int _sceneLoadedListener = 0;
};

}  // namespace Core::AssetBundle
