#pragma once
// An opened content bundle. A bundle file is data only, a JSON object listing what it holds:
// {"Scenes": ["Scenes/Forest.scene", ...], "Assets": ["Sprites/Tree.png", ...]}. Every entry is a
// relative path inside the bundle; a bundle naming an absolute path or a ".." step is refused whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core::AssetBundle {

class LoadedAssetBundle {
public:
    // The bundle, or nothing with the reason in `error`.
    static std::optional<LoadedAssetBundle> Open(std::string_view bytes, std::string& error);
    // The same, read from a file.
    static std::optional<LoadedAssetBundle> OpenFile(const std::filesystem::path& path, std::string& error);

    const std::vector<std::string>& GetAllScenePaths() const { return _scenes; }
    const std::vector<std::string>& GetAllAssetNames() const { return _assets; }

    // Relative, with no ".." step, no empty name and no control characters.
    static bool IsSafeEntryPath(std::string_view path);

private:
    std::vector<std::string> _scenes;
    std::vector<std::string> _assets;
};

}  // namespace Core::AssetBundle
