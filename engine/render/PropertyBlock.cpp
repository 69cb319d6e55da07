/*
 * Keeps named per-instance arrays in plain lists searched by name, with one template for writing
 * and one for reading, so that vec4 and float arrays follow the same rules.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/core/ReserveGrowing.h"

namespace Engine {

namespace {
template <typename List, typename T>
void Assign(List& list, std::string_view name, std::span<const T> values) {
    for (auto& property : list) {
        if (property.Name == name) {
            ReserveGrowing(property.Values, values.size());
            // Replaces the whole array: 3 values set over an earlier 5 leave 3, with no old tail.
            property.Values.assign(values.begin(), values.end());
            return;
        }
    }
    // Reached only when no entry has this name, so names stay unique within one list.
    auto& added = list.emplace_back();
    added.Name = std::string(name);
    added.Values.assign(values.begin(), values.end());
}

// The span points into the stored vector, so refilling that name beyond its capacity leaves
// earlier spans dangling.
template <typename T, typename List>
std::span<const T> Find(const List& list, std::string_view name) {
    for (const auto& property : list) {
        if (property.Name == name) return property.Values;
    }
    return {};
}
}  // namespace

void PropertyBlock::SetVectorArray(std::string_view name, std::span<const glm::vec4> values) {
    Assign(_vectors, name, values);
}

void PropertyBlock::SetFloatArray(std::string_view name, std::span<const float> values) {
    Assign(_floats, name, values);
}

void PropertyBlock::Clear() {
    for (auto& property : _vectors) property.Values.clear();
    for (auto& property : _floats) property.Values.clear();
}

std::span<const glm::vec4> PropertyBlock::VectorArray(std::string_view name) const {
    return Find<glm::vec4>(_vectors, name);
}

std::span<const float> PropertyBlock::FloatArray(std::string_view name) const {
    return Find<float>(_floats, name);
}

}  // namespace Engine
