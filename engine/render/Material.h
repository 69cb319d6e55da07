#pragma once
// A material: a shader found by name, its main texture ("_MainTex") and uniform values shared by every
// instance of a draw.
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

// Built-in shader names. Instanced shaders read per-instance properties of these names.
namespace Shaders {
// Textured quads with a vertex colour: sprites, text and particles.
inline constexpr std::string_view SPRITE = "Sprites/Default";
// Per instance: "_UVRect" (offset x, offset y, scale x, scale y) of "_MainTex", times "_ColorTint".
inline constexpr std::string_view ATLAS_UV_RECT = "Custom/AtlasUVRect";
// Per instance: "_Index" (float) picks the UV rectangle "_Cells"[index] of "_MainTex", times "_ColorTint".
inline constexpr std::string_view GLYPH_INDEX = "Custom/GlyphIndex";
// The cells a glyph material can hold in "_Cells".
inline constexpr int MAX_GLYPH_CELLS = 32;

bool IsBuiltIn(std::string_view name);
}  // namespace Shaders

// Long-lived and shared through std::shared_ptr; draws keep it alive until the frame ends.
class Material {
public:
    explicit Material(std::string shader, std::shared_ptr<const Texture> mainTexture = nullptr,
                      std::string name = {});

    const std::string& Name() const { return _name; }
    const std::string& Shader() const { return _shader; }
    const std::shared_ptr<const Texture>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { _mainTexture = std::move(texture); }

    void SetVector(std::string_view name, glm::vec4 value);
    void SetFloat(std::string_view name, float value);
    void SetVectorArray(std::string_view name, std::span<const glm::vec4> values);

    struct VectorUniform {
        std::string Name;
        std::vector<glm::vec4> Values;
    };
    struct FloatUniform {
        std::string Name;
        float Value;
    };
    const std::vector<VectorUniform>& Vectors() const { return _vectors; }
    const std::vector<FloatUniform>& Floats() const { return _floats; }

private:
    std::string _name;
    std::string _shader;
    std::shared_ptr<const Texture> _mainTexture;
    std::vector<VectorUniform> _vectors;
    std::vector<FloatUniform> _floats;
};

}  // namespace Engine
