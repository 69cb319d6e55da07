#pragma once
// A TrueType font baked into one glyph atlas texture, with UTF-8 layout: alignment, wrapping, measuring.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };

// How a text is drawn. Sizes are in world units of the camera it is drawn with (pixels for a UI camera).
struct TextStyle {
    // The font's pixel height (ascent to descent) at this size.
    float Size = 32.0f;
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign Align = TextAlign::Left;
    // Lines longer than this break at spaces (or inside a word that alone is longer); 0 = no wrapping.
    float WrapWidth = 0.0f;
    int Order = 0;
};

// One glyph placed in world space (y up), with its texture rectangle (v up).
struct GlyphQuad {
    glm::vec2 Min;
    glm::vec2 Max;
    glm::vec2 UvMin;
    glm::vec2 UvMax;
};

// Immutable once loaded; shared by both renderers.
class Font {
public:
    // Bakes the glyphs of Latin text, Latin-1, Latin Extended-A and common punctuation (’ — … “ ” €).
    // Logs and gives null when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, float bakePixelHeight = 48.0f);
    // DejaVu Sans from the game's assets or the system fonts, loaded once per process. Null (logged once)
    // when none is found: text is then neither drawn nor measured.
    static std::shared_ptr<Font> Default();

    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    float LineHeight(float size) const;
    // Width and height of the laid-out block.
    glm::vec2 Measure(std::string_view text, float size, float wrapWidth = 0.0f) const;
    // Places the glyphs of `text`: `position` is the top of the first line, at its left edge, centre or
    // right edge by the alignment; lines go down. Calls emit(const GlyphQuad&) per visible glyph.
    // Allocates nothing.
    template <typename Emit>
    void Layout(std::string_view text, glm::vec2 position, const TextStyle& style, Emit&& emit) const;
    // True when the font has its own glyph for the code point (others draw as U+FFFD or '?').
    bool HasGlyph(char32_t codePoint) const;

    struct Glyph {
        char32_t CodePoint;
        float X0, Y0, X1, Y1;              // atlas pixels, y down
        float OffX0, OffY0, OffX1, OffY1;  // from the pen on the baseline at bake size, y down
        float Advance;
    };

private:
    struct Line {
        std::size_t Begin;
        std::size_t End;
        std::size_t Next;
        float Width;  // at bake size
    };
    Line NextLine(std::string_view text, std::size_t pos, float wrapAtBake) const;
    const Glyph* Find(char32_t codePoint) const;
    const Glyph* FindOrFallback(char32_t codePoint) const;
    void EmitLine(std::string_view text, const Line& line, glm::vec2 pen, float k, void* context,
                  void (*emit)(void*, const GlyphQuad&)) const;

    std::shared_ptr<const Texture> _texture;
    std::vector<Glyph> _glyphs;  // sorted by code point
    float _bakeHeight = 48.0f;
    float _ascent = 0.0f;  // at bake size, pixels
    float _lineHeight = 0.0f;
};

template <typename Emit>
void Font::Layout(std::string_view text, glm::vec2 position, const TextStyle& style, Emit&& emit) const {
    if (style.Size <= 0.0f || _bakeHeight <= 0.0f) return;
    float k = style.Size / _bakeHeight;
    float wrapAtBake = style.WrapWidth > 0.0f ? style.WrapWidth / k : 0.0f;
    auto trampoline = [](void* context, const GlyphQuad& quad) {
        (*static_cast<std::remove_reference_t<Emit>*>(context))(quad);
    };
    std::size_t pos = 0;
    float top = position.y;
    while (pos < text.size()) {
        Line line = NextLine(text, pos, wrapAtBake);
        float width = line.Width * k;
        float x = position.x;
        if (style.Align == TextAlign::Center) x -= width * 0.5f;
        if (style.Align == TextAlign::Right) x -= width;
        EmitLine(text, line, {x, top - _ascent * k}, k, const_cast<void*>(static_cast<const void*>(&emit)),
                 trampoline);
        top -= _lineHeight * k;
        if (line.Next <= pos) break;
        pos = line.Next;
    }
}

}  // namespace Engine
