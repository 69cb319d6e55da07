/*
 * Turns the UI's draw commands into renderer calls. UiRenderer::Draw swaps in a camera that frames
 * the canvas, walks the list in order, hands each command to the quad or the text helper, then
 * restores the caller's camera. Quads are cut by shrinking the rect and its texture rect together,
 * so the renderer needs no clip state.
 */
#include "engine/ui/UiRenderer.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSprites.h"

namespace Engine {
namespace {

// The same image comes back every frame, so each sprite and cell pair is remembered and logged
// once: "icons" with cell "gold" is stored as "icons#gold".
void WarnUnknownSprite(std::string_view sprite, std::string_view cell) {
    static std::set<std::string, std::less<>> warned;
    std::string key = std::string(sprite) + "#" + std::string(cell);
    if (!warned.insert(key).second) return;
    Log::Warning("UI sprite '{}'{}{} is not registered; drawn as plain colour", sprite,
                 cell.empty() ? "" : " cell ", cell);
}

void DrawQuad(Renderer& renderer, const UiDrawCommand& c) {
    Sprite sprite;
    if (!c.Sprite.empty() && !UiSprites::Resolve(c.Sprite, c.Cell, sprite))
        WarnUnknownSprite(c.Sprite, c.Cell);
    UiRect rect = c.Rect;
    glm::vec2 uvMin{sprite.UVRect.x, sprite.UVRect.y};
    glm::vec2 uvMax = uvMin + glm::vec2(sprite.UVRect.z, sprite.UVRect.w);
    // Fill: keep the start part of the rect and of the picture.
    int axis = c.FillMethod == UiFillMethod::Horizontal ? 0 : 1;
    if (c.Fill < 1.0f) {
        // Rect and texture range shrink by the same factor, so the picture is cropped and not
        // squeezed: 100 units at Fill 0.25 become 25, and a 0..1 range becomes 0..0.25.
        rect.Max[axis] = rect.Min[axis] + rect.Size()[axis] * c.Fill;
        uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * c.Fill;
    }
    if (c.Clipped) {
        UiRect clipped = rect.Intersect(c.Clip);
        glm::vec2 size = rect.Size();
        // Must return before the divisions by size below, which a rect of zero width or height
        // would break.
        if (clipped.Size().x <= 0 || clipped.Size().y <= 0 || size.x <= 0 || size.y <= 0) return;
        glm::vec2 uvSize = uvMax - uvMin;
        // Maps the cut edges to texture coordinates by their share of the uncut rect: 0..100 cut
        // to 50..100 samples 0.5..1. Both corners are worked out before rect is overwritten.
        glm::vec2 lo = uvMin + (clipped.Min - rect.Min) / size * uvSize;
        glm::vec2 hi = uvMin + (clipped.Max - rect.Min) / size * uvSize;
        rect = clipped;
        uvMin = lo;
        uvMax = hi;
    }
    glm::vec2 size = rect.Size();
    if (size.x <= 0 || size.y <= 0) return;
    sprite.UVRect = {uvMin, uvMax - uvMin};
    sprite.Size = size;
    // The pivot is the lower-left corner because the draw position is rect.Min.
    sprite.Pivot = {0.0f, 0.0f};
    SpriteDraw draw;
    draw.Position = rect.Min;
    draw.Tint = c.Color;
    draw.FlipX = c.FlipX;
    renderer.DrawSprite(sprite, draw);
}

void DrawTextRun(Renderer& renderer, const UiDrawCommand& c) {
    if (c.Clipped) {
        UiRect overlap = c.Rect.Intersect(c.Clip);
        if (overlap.Size().x <= 0 || overlap.Size().y <= 0) return;
    }
    TextStyle style;
    style.Size = c.FontSize;
    style.Tint = c.Color;
    style.WrapWidth = c.Rect.Size().x;
    float x = c.Rect.Min.x;
    switch (c.Align) {
        case UiTextAlign::Left:
            style.Align = TextAlign::Left;
            break;
        case UiTextAlign::Center:
            style.Align = TextAlign::Center;
            x = c.Rect.Center().x;
            break;
        case UiTextAlign::Right:
            style.Align = TextAlign::Right;
            x = c.Rect.Max.x;
            break;
    }
    float height = renderer.MeasureText(c.Text, c.FontSize, style.WrapWidth).y;
    // With y up, this is the top edge of a text block centred in the rect: a rect of 0..100 with
    // 40 units of text gives 70. x is the edge or middle that the alignment refers to.
    renderer.DrawText(c.Text, {x, c.Rect.Center().y + height * 0.5f}, style);
}

}  // namespace

OrthographicCamera UiRenderer::CanvasCamera() {
    UiRect canvas = Canvas::ScreenCanvasRect();
    glm::vec2 size = canvas.Size();
    OrthographicCamera camera;
    // Size is half the visible height. A 1920 by 1080 canvas gives Size 540 and a centre of (960,
    // 540), so canvas (0, 0) lands on the lower-left corner.
    camera.Size = size.y * 0.5f;
    camera.Aspect = size.y > 0 ? size.x / size.y : 1.0f;
    camera.Position = {size.x * 0.5f, size.y * 0.5f, -10.0f};
    return camera;
}

void UiRenderer::Draw(Renderer& renderer, const UiDrawList& list) {
    if (!renderer.InFrame() || list.Size() == 0) return;
    OrthographicCamera previous = renderer.Camera();
    renderer.SetCamera(CanvasCamera());
    for (const UiDrawCommand& c : list.Commands()) {
        if (c.Kind == UiDrawKind::Quad)
            DrawQuad(renderer, c);
        else
            DrawTextRun(renderer, c);
    }
    renderer.SetCamera(previous);
}

glm::vec2 FontTextMeasurer::Measure(std::string_view text, float fontSize, float wrapWidth) const {
    return _font ? _font->Measure(text, fontSize, wrapWidth) : glm::vec2(0.0f);
}

}  // namespace Engine
