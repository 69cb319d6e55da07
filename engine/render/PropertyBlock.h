#pragma once
// Per-instance shader properties of one instanced draw: named arrays of vec4 or float, one entry per
// instance, in the same order as the draw's matrices.
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Owned by the caller and meant to be reused every frame: Clear keeps the storage, so refilling it
// allocates nothing once it has grown to size.
class PropertyBlock {
public:
    void SetVectorArray(std::string_view name, std::span<const glm::vec4> values);
    void SetFloatArray(std::string_view name, std::span<const float> values);
    // Empties every array but keeps names and storage.
    void Clear();

    // Nothing when the name is not set or its array is empty.
    std::span<const glm::vec4> VectorArray(std::string_view name) const;
    std::span<const float> FloatArray(std::string_view name) const;

    struct VectorProperty {
        std::string Name;
        std::vector<glm::vec4> Values;
    };
    struct FloatProperty {
        std::string Name;
        std::vector<float> Values;
    };
    const std::vector<VectorProperty>& Vectors() const { return _vectors; }
    const std::vector<FloatProperty>& Floats() const { return _floats; }

private:
    std::vector<VectorProperty> _vectors;
    std::vector<FloatProperty> _floats;
};

}  // namespace Engine
