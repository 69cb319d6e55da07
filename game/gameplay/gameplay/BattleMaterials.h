#pragma once
// BattleMaterials: the instanced-drawing materials of the battle, made once per name from the generated
// atlas of that name: "glyphs_damage" reads the glyph cells by "_Index", every other atlas is drawn by
// per-instance "_UVRect". A missing atlas gives a material without texture (logged once).
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace Vantor::GamePlay {

class BattleMaterials {
public:
    static constexpr std::string_view GLYPH_ATLAS = "glyphs_damage";

    // The material of `name`; null for an empty name.
    static std::shared_ptr<const Engine::Material> Get(std::string_view name);
    // The cell `cell` of the atlas `atlas` in texture coordinates; the whole texture when either is missing.
    static glm::vec4 CellRect(std::string_view atlas, std::string_view cell);
};

}  // namespace Vantor::GamePlay
