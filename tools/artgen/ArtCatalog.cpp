/*
 * Assembles the list of texture atlases and writes it to a folder. BuildAllAtlases() sets the
 * order, IndexManifest() repeats it in JSON, and WriteAtlases() saves an image and a manifest for
 * each atlas before the index. The first failure ends the run with false, and files written up to
 * then stay on disk.
 */
#include "tools/artgen/ArtCatalog.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "tools/artgen/CoinArt.h"
#include "tools/artgen/EffectArt.h"
#include "tools/artgen/HeroArt.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/MonsterArt.h"
#include "tools/artgen/TileArt.h"
#include "tools/artgen/UiArt.h"

namespace Tools::Art {

namespace {

// Truncating means a shorter new file keeps no tail of the old one. A failed open skips the write
// and ends in the same error branch.
bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::cerr << "artgen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

std::vector<Atlas> BuildAllAtlases() {
    std::vector<Atlas> atlases;
    // One atlas per monster kind, and further down one per map theme, so extending either list
    // shifts the index position of the atlases after it.
    for (const MonsterKind& kind : MonsterKinds()) atlases.push_back(BuildMonsterAtlas(kind));
    atlases.push_back(BuildHeroAtlas());
    atlases.push_back(BuildIconAtlas());
    atlases.push_back(BuildCoinAtlas());
    atlases.push_back(BuildGlyphAtlas());
    atlases.push_back(BuildEffectAtlas());
    for (const std::string& theme : MapThemes()) atlases.push_back(BuildTileAtlas(theme));
    atlases.push_back(BuildUiAtlas());
    return atlases;
}

std::string IndexManifest(const std::vector<Atlas>& atlases) {
    // The ordered type keeps keys as inserted; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Atlas& a : atlases) {
        list.push_back({{"name", a.Name}, {"texture", a.TextureFile()}, {"manifest", a.ManifestFile()}});
    }
    nlohmann::ordered_json root;
    root["atlases"] = std::move(list);
    return root.dump(1) + "\n";
}

bool WriteAtlases(const std::vector<Atlas>& atlases, const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "artgen: cannot create " << folder.string() << ": " << error.message() << "\n";
        return false;
    }
    for (const Atlas& a : atlases) {
        std::vector<std::uint8_t> png = a.EncodePng();
        // EncodePng() returns nothing when the pixel buffer does not match the atlas size;
        // stopping here leaves this atlas's files untouched.
        if (png.empty()) {
            std::cerr << "artgen: cannot encode " << a.Name << "\n";
            return false;
        }
        std::string manifest = a.Manifest();
        if (!WriteFile(folder / a.TextureFile(), png.data(), png.size())) return false;
        if (!WriteFile(folder / a.ManifestFile(), manifest.data(), manifest.size())) return false;
    }
    // The index goes last: the build treats it as the mark that the whole set is written.
    std::string index = IndexManifest(atlases);
    return WriteFile(folder / "index.json", index.data(), index.size());
}

}  // namespace Tools::Art
