/*
 * Turns a JSON text into two lists of paths, one of scenes and one of assets. OpenFile reads the
 * bytes and passes them to Open, which checks each entry before storing it. The first bad entry
 * ends the parse with a reason, so a caller never gets a partly filled bundle.
 */
#include "game/core/ui/LoadedAssetBundle.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"

namespace Core::AssetBundle {

bool LoadedAssetBundle::IsSafeEntryPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    size_t start = 0;
    // The <= lets a trailing separator be seen: "Scenes/" has size 7, so the second round starts
    // at 7, finds an empty step and refuses the path.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        std::string_view step = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (step == ".." || step.empty()) return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<LoadedAssetBundle> LoadedAssetBundle::Open(std::string_view bytes, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    auto value = Engine::Json::Value::parse(bytes, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        error = "not a bundle (a JSON object is expected)";
        return std::nullopt;
    }
    LoadedAssetBundle bundle;
    for (auto [key, list] : {std::pair{"Scenes", &bundle._scenes}, std::pair{"Assets", &bundle._assets}}) {
        auto it = value.find(key);
        // A missing key is allowed and leaves its list empty.
        if (it == value.end()) continue;
        if (!it->is_array()) {
            error = std::string("\"") + key + "\" is not a list";
            return std::nullopt;
        }
        for (const auto& entry : *it) {
            if (!entry.is_string()) {
                error = std::string("an entry of \"") + key + "\" is not a text";
                return std::nullopt;
            }
            const std::string& path = entry.get_ref<const std::string&>();
            if (!IsSafeEntryPath(path)) {
                error = "the entry \"" + path + "\" is not a relative path inside the bundle";
                return std::nullopt;
            }
            list->push_back(path);
        }
    }
    return bundle;
}

std::optional<LoadedAssetBundle> LoadedAssetBundle::OpenFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Inserting no characters sets the fail bit, so an empty file also ends here.
    if (!in || !(bytes << in.rdbuf())) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    return Open(bytes.str(), error);
}

}  // namespace Core::AssetBundle
