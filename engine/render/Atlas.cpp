/*
 * Turns a JSON manifest and its PNG into named pixel cells, and cells into sprites. Load reads the
 * file and hands its text to FromText, which checks the manifest's main parts before it loads the
 * texture; a failure there gives no atlas, while a bad cell is logged and left out. Find is the
 * lookup beneath UVRect and MakeSprite, and the sprites share the atlas's texture.
 */
#include "engine/render/Atlas.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Engine {

Atlas::Atlas(std::shared_ptr<const Texture> texture, std::map<std::string, AtlasCell, std::less<>> cells)
    : _texture(std::move(texture)), _cells(std::move(cells)) {}

std::optional<Atlas> Atlas::Load(const std::string& manifestPath) {
    std::ifstream file(manifestPath, std::ios::binary);
    if (!file) {
        Log::Error("Atlas: cannot open \"{}\"", manifestPath);
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The texture name is resolved against the manifest's own folder, not the working directory.
    auto directory = std::filesystem::path(manifestPath).parent_path().string();
    return FromText(text.str(), directory, manifestPath);
}

std::optional<Atlas> Atlas::FromText(std::string_view text, const std::string& directory,
                                     std::string_view what) {
    auto parsed = Json::Parse(text, what);
    if (!parsed) return std::nullopt;
    const Json::Value& root = *parsed;
    if (!root.is_object()) {
        Log::Error("{}: atlas manifest must be an object", what);
        return std::nullopt;
    }
    auto texture = root.find("texture");
    if (texture == root.end() || !texture->is_string() || texture->get<std::string>().empty()) {
        Log::Error("{}: atlas manifest has no \"texture\" name", what);
        return std::nullopt;
    }
    auto cells = root.find("cells");
    if (cells == root.end() || !cells->is_object()) {
        Log::Error("{}: atlas manifest has no \"cells\" object", what);
        return std::nullopt;
    }
    std::filesystem::path textureName(texture->get<std::string>());
    auto image = Texture::FromPng((std::filesystem::path(directory) / textureName).string());
    if (!image) return std::nullopt;

    // A declared size is only compared, never used: a missing key passes silently, and a mismatch
    // just warns, because the image's real size bounds the cells below.
    auto declared = [&](const char* key, int actual) {
        auto it = root.find(key);
        if (it != root.end() && (!it->is_number_integer() || it->get<long long>() != actual)) {
            Log::Warning("{}: atlas \"{}\" is {} but the texture's is {}; using the texture's", what, key,
                         it->dump(), actual);
        }
    };
    declared("width", image->Width());
    declared("height", image->Height());

    std::map<std::string, AtlasCell, std::less<>> table;
    for (auto it = cells->begin(); it != cells->end(); ++it) {
        const auto& v = it.value();
        bool shape = v.is_array() && v.size() == 4;
        // The loop stops at the first non-integer, and a value of the wrong type or length never
        // enters it, so v[i] stays in range.
        for (std::size_t i = 0; shape && i < 4; ++i) shape = v[i].is_number_integer();
        if (!shape) {
            Log::Error("{}: atlas cell \"{}\" must be [x, y, w, h] in whole pixels, got {}", what, it.key(),
                       v.dump());
            continue;
        }
        long long x = v[0].get<long long>(), y = v[1].get<long long>();
        long long w = v[2].get<long long>(), h = v[3].get<long long>();
        // A cell may touch the border: in a 256-wide texture, x 192 with w 64 fits and x 193 does
        // not.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image->Width() || y + h > image->Height()) {
            Log::Error("{}: atlas cell \"{}\" {} lies outside the {}x{} texture", what, it.key(), v.dump(),
                       image->Width(), image->Height());
            continue;
        }
        table[it.key()] = AtlasCell{int(x), int(y), int(w), int(h)};
    }
    return Atlas(std::move(image), std::move(table));
}

const AtlasCell* Atlas::Find(std::string_view name) const {
    auto it = _cells.find(name);
    return it == _cells.end() ? nullptr : &it->second;
}

std::optional<glm::vec4> Atlas::UVRect(std::string_view name) const {
    const AtlasCell* cell = Find(name);
    if (!cell || !_texture) return std::nullopt;
    float w = float(_texture->Width());
    float h = float(_texture->Height());
    // Cells count rows from the top, but v here grows upwards, so y is measured from the texture's
    // bottom to the cell's lower edge. In a 256x128 texture, cell [64, 32, 32, 16] gives (0.25,
    // 0.625, 0.125, 0.125).
    return glm::vec4(cell->X / w, (h - float(cell->Y + cell->H)) / h, cell->W / w, cell->H / h);
}

Sprite Atlas::MakeSprite(std::string_view name, float pixelsPerUnit, glm::vec2 pivot) const {
    Sprite sprite;
    sprite.Texture = _texture;
    sprite.Pivot = pivot;
    // A zero or negative scale would divide by zero or give a negative size, so it falls back to
    // 100: a 50-pixel cell is then 0.5 units wide.
    if (pixelsPerUnit <= 0.0f) pixelsPerUnit = 100.0f;
    const AtlasCell* cell = Find(name);
    if (!cell) {
        Log::Warning("Atlas: no cell \"{}\"; showing the whole texture", name);
        if (_texture) sprite.Size = glm::vec2(_texture->Width(), _texture->Height()) / pixelsPerUnit;
        return sprite;
    }
    sprite.UVRect = *UVRect(name);
    sprite.Size = glm::vec2(cell->W, cell->H) / pixelsPerUnit;
    return sprite;
}

}  // namespace Engine
