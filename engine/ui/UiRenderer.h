#pragma once
// Draws the UI's draw list with the engine renderer, in its own camera pass over the whole canvas (one
// world unit per canvas unit), after whatever was drawn before it; the camera set before is put back.
// Quads are clipped exactly to their clip rect; text runs are dropped when wholly outside it. Radial
// fills are drawn as vertical fills. Unknown sprite names draw as plain colour (logged once per name).
#include "engine/render/Font.h"
#include "engine/render/OrthographicCamera.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Renderer;

class UiRenderer {
public:
    static void Draw(Renderer& renderer, const UiDrawList& list);
    // The camera that shows the canvas on the window.
    static OrthographicCamera CanvasCamera();
};

// Measures with the renderer's font, so layout matches what is drawn.
class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<const Font> font) : _font(std::move(font)) {}
    glm::vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0.0f) const override;

private:
    std::shared_ptr<const Font> _font;
};

}  // namespace Engine
