#pragma once
// Where the content bundles come from, data/asset_bundles.json: the address of the bundle list and, for
// development, bundle files read from a local folder instead of the network.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "game/core/ui/AssetBundleInfo.h"
#include "game/core/ui/LoadedAssetBundle.h"

namespace Core::AssetBundle {

using AssetBundleInfos = std::optional<std::vector<AssetBundleInfo>>;

struct AssetBundleData {
    // Read instead of DevelopmentFolder when set: a folder of bundle files for development.
    static constexpr const char* DEVELOPMENT_FOLDER_VARIABLE = "VANTOR_BUNDLE_DIR";

    std::string _url;                       // the bundle list's address
    std::vector<std::string> _pathsEditor;  // bundle files of development mode, relative to its folder
    std::string PathBuild = "Assets/ResourcesAssetBundle/";  // where bundles are built (tools)
    bool IsCloseWhenLoadScene = true;
    std::string DevelopmentFolder;  // empty (and no variable): bundles come from the network

    // The bundle list name of a device platform ("Android", "IOS", "OS", "Windows", "WebGL"), or nothing
    // for a platform bundles are not made for.
    static std::optional<std::string> BundlePlatform(const std::string& devicePlatform);

    // The development folder in effect; empty when development mode is off.
    std::filesystem::path DevelopmentPath() const;

    // Fetches the list and picks the running platform's bundles into `result` (nothing on any failure).
    Engine::Routine GetAssetBundleInfosAsync(std::shared_ptr<AssetBundleInfos> result) const;
    // Opens each bundle file of _pathsEditor from the development folder, in order; failures are logged.
    std::vector<LoadedAssetBundle> LoadAssetBundleEditor() const;
};
VANTOR_JSON(AssetBundleData, _url, _pathsEditor, PathBuild, IsCloseWhenLoadScene, DevelopmentFolder)

// Logs the scene paths of an opened bundle, one line each.
void LogScenePaths(const LoadedAssetBundle& bundle);

}  // namespace Core::AssetBundle
