#pragma once
// What the UI draws this frame, in draw order (back to front), for a renderer adapter to consume.
// Rects and clips are in canvas units (multiply by Canvas::ScaleFactor for pixels, y up from the bottom).
// Names and texts are views into the widgets' own strings: valid until the widgets change or die, so
// consume the list in the frame it was built. The list keeps its storage: steady frames allocate nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/UiRect.h"

namespace Engine {

enum class UiDrawKind : uint8_t { Quad, Text };
enum class UiFillMethod : uint8_t { Horizontal, Vertical, Radial };
enum class UiTextAlign : uint8_t { Left, Center, Right };

struct UiDrawCommand {
    UiDrawKind Kind = UiDrawKind::Quad;
    UiRect Rect;
    glm::vec4 Color{1.0f};  // alpha already multiplied by the canvas groups above
    bool Clipped = false;
    UiRect Clip;  // draw only inside this rect when Clipped
    // Quads: sprite or atlas name (empty: plain colour), atlas cell (empty: whole sprite), fill 0..1 from
    // the start side.
    std::string_view Sprite;
    std::string_view Cell;
    float Fill = 1.0f;
    UiFillMethod FillMethod = UiFillMethod::Horizontal;
    bool FlipX = false;  // the picture mirrored left to right
    // Text runs: UTF-8 text laid out in Rect, vertically centred.
    std::string_view Text;
    float FontSize = 0.0f;
    UiTextAlign Align = UiTextAlign::Left;
};

class UiDrawList {
public:
    void Clear() { _commands.clear(); }
    void Add(const UiDrawCommand& command) { _commands.push_back(command); }
    const std::vector<UiDrawCommand>& Commands() const { return _commands; }
    size_t Size() const { return _commands.size(); }
    size_t Capacity() const { return _commands.capacity(); }

private:
    std::vector<UiDrawCommand> _commands;
};

}  // namespace Engine
