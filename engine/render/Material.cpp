/*
 * Stores uniform values in lists searched by name: setting a known name overwrites its value in
 * place and a new one is appended, so a name occurs once per list.
 */
#include "engine/render/Material.h"

namespace Engine {

bool Shaders::IsBuiltIn(std::string_view name) {
    return name == SPRITE || name == ATLAS_UV_RECT || name == GLYPH_INDEX;
}

// Members initialise in declaration order, _name before _shader, so the fallback name copies
// shader while it is still intact; declaring _shader first would make it read a moved-from string.
Material::Material(std::string shader, std::shared_ptr<const Texture> mainTexture, std::string name)
    : _name(name.empty() ? shader : std::move(name)),
      _shader(std::move(shader)),
      _mainTexture(std::move(mainTexture)) {}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    SetVectorArray(name, std::span<const glm::vec4>(&value, 1));
}

void Material::SetVectorArray(std::string_view name, std::span<const glm::vec4> values) {
    for (auto& uniform : _vectors) {
        if (uniform.Name == name) {
            uniform.Values.assign(values.begin(), values.end());
            return;
        }
    }
    _vectors.push_back({std::string(name), std::vector<glm::vec4>(values.begin(), values.end())});
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& uniform : _floats) {
        if (uniform.Name == name) {
            uniform.Value = value;
            return;
        }
    }
    _floats.push_back({std::string(name), value});
}

}  // namespace Engine
