/*
 * Keeps one process-wide table of sprites and one of atlases, filled by the Register calls and
 * searched by name when a quad is drawn.
 */
#include "engine/ui/UiSprites.h"

#include <map>

namespace Engine {
namespace {

struct Library {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Sprite, std::less<>> Sprites;
    std::map<std::string, std::shared_ptr<const Atlas>, std::less<>> Atlases;
};

Library& L() {
    static Library library;
    return library;
}

}  // namespace

void UiSprites::Register(std::string name, Sprite sprite) {
    L().Sprites[std::move(name)] = std::move(sprite);
}

void UiSprites::RegisterAtlas(std::string name, std::shared_ptr<const Atlas> atlas) {
    L().Atlases[std::move(name)] = std::move(atlas);
}

void UiSprites::Clear() {
    L().Sprites.clear();
    L().Atlases.clear();
}

// Without a cell, a single sprite wins over an atlas of the same name; with a cell, only atlases
// are searched.
bool UiSprites::Resolve(std::string_view sprite, std::string_view cell, Sprite& out) {
    if (cell.empty()) {
        if (auto it = L().Sprites.find(sprite); it != L().Sprites.end()) {
            out = it->second;
            return true;
        }
    }
    auto it = L().Atlases.find(sprite);
    if (it == L().Atlases.end() || !it->second) return false;
    out.Texture = it->second->GetTexture();
    if (cell.empty()) {
        // An atlas named without a cell shows its whole texture.
        out.UVRect = {0.0f, 0.0f, 1.0f, 1.0f};
        return true;
    }
    auto uv = it->second->UVRect(cell);
    if (!uv) return false;
    out.UVRect = *uv;
    return true;
}

}  // namespace Engine
