#pragma once
// A sprite atlas: one texture and its named cells, loaded from the JSON manifest the art tools write:
// {"texture": "file.png", "width": W, "height": H, "cells": {"name": [x, y, w, h], ...}}
// with cells in pixels, y counted from the image's top row.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

// One cell in pixels, y from the top row of the image.
struct AtlasCell {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};

// Owns the cell table; shares the texture with the sprites made from it.
class Atlas {
public:
    // Reads the manifest and the texture next to it. A missing or malformed manifest, or a missing
    // texture, is logged and gives nothing. Cells outside the image are logged and left out.
    static std::optional<Atlas> Load(const std::string& manifestPath);
    // The same from manifest text; the texture path is resolved against `directory`.
    static std::optional<Atlas> FromText(std::string_view text, const std::string& directory,
                                         std::string_view what = "atlas");

    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    const std::map<std::string, AtlasCell, std::less<>>& Cells() const { return _cells; }
    const AtlasCell* Find(std::string_view name) const;
    // The cell as (offset x, offset y, scale x, scale y) in texture coordinates from the lower-left
    // corner; nothing when the name is unknown.
    std::optional<glm::vec4> UVRect(std::string_view name) const;
    // A sprite of the cell, sized pixels / pixelsPerUnit world units. Unknown names are logged and give
    // a sprite of the whole texture.
    Sprite MakeSprite(std::string_view name, float pixelsPerUnit = 100.0f,
                      glm::vec2 pivot = {0.5f, 0.5f}) const;

    // Builds an atlas directly (tests and generated textures).
    Atlas(std::shared_ptr<const Texture> texture, std::map<std::string, AtlasCell, std::less<>> cells);

private:
    std::shared_ptr<const Texture> _texture;
    std::map<std::string, AtlasCell, std::less<>> _cells;
};

}  // namespace Engine
