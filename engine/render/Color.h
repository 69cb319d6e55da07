#pragma once
// Colours: linear RGBA floats in 0..1, as the shaders take them.
#include <glm/vec4.hpp>

namespace Engine {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace Colors

}  // namespace Engine
