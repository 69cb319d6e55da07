/*
 * Finds the content bundles, either through a downloaded list or in a local folder. The network
 * path fetches the list, translates the device's platform name into the list's own and copies that
 * platform's row out, leaving the result empty on failure. The local path opens each configured
 * file directly, needs no platform, and skips a bad file and goes on.
 */
#include "game/core/ui/AssetBundleData.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/web/WebRequest.h"

namespace Core::AssetBundle {

// The result is compared with the list's names exactly, capitals included: "iOS" becomes "IOS" and
// "macOS" becomes "OS".
std::optional<std::string> AssetBundleData::BundlePlatform(const std::string& devicePlatform) {
    if (devicePlatform == "Android") return "Android";
    if (devicePlatform == "iOS") return "IOS";
    if (devicePlatform == "macOS") return "OS";
    if (devicePlatform == "Windows") return "Windows";
    if (devicePlatform == "WebGL") return "WebGL";
    return std::nullopt;
}

std::filesystem::path AssetBundleData::DevelopmentPath() const {
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv(DEVELOPMENT_FOLDER_VARIABLE); folder && *folder) return folder;
    return DevelopmentFolder;
}

Engine::Routine AssetBundleData::GetAssetBundleInfosAsync(std::shared_ptr<AssetBundleInfos> result) const {
    result->reset();
    auto request = Engine::WebRequest::Get(_url);
    co_await Engine::WaitForWeb(request);
    if (request->Failed()) {
        Engine::Log::Error("Error Get AssetBundleInfos:{}", request->Error());
        co_return;
    }
    std::vector<RootAssetBundleInfo> roots;
    if (!Engine::Json::FromText(request->Body(), roots, "Bundle list")) co_return;
    auto platform = BundlePlatform(Engine::DeviceInfo::PlatformName());
    if (!platform) {
        Engine::Log::Error("Platform not support");
        co_return;
    }
    // The first row of the platform wins; when none matches, the result stays empty.
    for (const RootAssetBundleInfo& root : roots)
        if (root.Platform == *platform) {
            *result = root.AssetBundleInfos;
            co_return;
        }
}

std::vector<LoadedAssetBundle> AssetBundleData::LoadAssetBundleEditor() const {
    std::vector<LoadedAssetBundle> bundles;
    const std::filesystem::path folder = DevelopmentPath();
    for (const std::string& path : _pathsEditor) {
        std::string error;
        // Checked before the join, because folder / path drops the folder when path is absolute:
        // "/x/a" would be opened as it stands.
        if (!LoadedAssetBundle::IsSafeEntryPath(path)) {
            Engine::Log::Error("Error load {}: not a relative path inside the bundle folder", path);
            continue;
        }
        auto bundle = LoadedAssetBundle::OpenFile(folder / path, error);
        if (!bundle) {
            Engine::Log::Error("Error load {}: {}", path, error);
            continue;
        }
        Engine::Log::Info("Success load Asset Bundle:{}", path);
        LogScenePaths(*bundle);
        // Only opened bundles are added, so positions here can differ from those in _pathsEditor.
        bundles.push_back(std::move(*bundle));
    }
    return bundles;
}

void LogScenePaths(const LoadedAssetBundle& bundle) {
    for (const std::string& scene : bundle.GetAllScenePaths()) Engine::Log::Info("{}", scene);
}

}  // namespace Core::AssetBundle
