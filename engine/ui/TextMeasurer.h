#pragma once
// Measures laid-out text for layout. The default is a plain estimate (0.55 of the size per code point,
// 1.2 of the size per line); the renderer's font measurer replaces it through UiSystem::SetTextMeasurer.
#include <glm/vec2.hpp>
#include <string_view>

namespace Engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of `text` at `fontSize` canvas units, wrapped at `wrapWidth` when above 0.
    virtual glm::vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0.0f) const = 0;
};

class EstimateTextMeasurer final : public TextMeasurer {
public:
    glm::vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0.0f) const override;
};

}  // namespace Engine
