/*
 * Bakes a TrueType font into one atlas texture and lays out UTF-8 text with it. Load packs the
 * glyphs at a fixed pixel height and keeps their metrics sorted by code point. NextLine finds one
 * line at a time in bake-size units, and both Measure and Layout step through the text with it, so
 * measured and drawn lines break at the same places. Results are scaled by size / _bakeHeight at
 * the end.
 */
#include "engine/render/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace Engine {

namespace {
// Side of the square atlas in pixels: 1024 * 1024 is 1048576 bytes of coverage, and four times
// that as RGBA.
constexpr int ATLAS_SIZE = 1024;

// Covers First to First + Count - 1: {0x20, 0x5F} ends at 0x7E.
struct Range {
    int First;
    int Count;
};
// Printable ASCII, Latin-1, Latin Extended-A, general punctuation (dashes, quotes, bullet, ellipsis),
// the euro sign and the replacement character.
constexpr Range RANGES[] = {{0x20, 0x5F},  {0xA0, 0x60},  {0x100, 0x80}, {0x2010, 0x18},
                            {0x20AC, 0x1}, {0x2122, 0x1}, {0xFFFD, 0x1}};

// An unreadable file and an empty one both give an empty vector, which Load reports as the same
// error.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, float bakePixelHeight) {
    std::vector<unsigned char> data = ReadFile(path);
    if (data.empty()) {
        Log::Error("Font: cannot read \"{}\"", path);
        return nullptr;
    }
    stbtt_fontinfo info;
    int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        Log::Error("Font: \"{}\" is not a TrueType font", path);
        return nullptr;
    }

    std::vector<unsigned char> alpha(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE);
    stbtt_pack_context pack;
    // The stride of 0 means tightly packed rows; the padding of 1 keeps a pixel between glyphs so
    // filtering does not pull in a neighbour.
    if (!stbtt_PackBegin(&pack, alpha.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 1, nullptr)) {
        Log::Error("Font: cannot start packing \"{}\"", path);
        return nullptr;
    }
    constexpr std::size_t rangeCount = std::size(RANGES);
    std::vector<std::vector<stbtt_packedchar>> packed(rangeCount);
    std::vector<stbtt_pack_range> ranges(rangeCount);
    for (std::size_t i = 0; i < rangeCount; ++i) {
        packed[i].resize(RANGES[i].Count);
        ranges[i] = {};
        ranges[i].font_size = bakePixelHeight;
        ranges[i].first_unicode_codepoint_in_range = RANGES[i].First;
        ranges[i].num_chars = RANGES[i].Count;
        // The packer writes through this pointer, so packed[i] must not be resized after this.
        ranges[i].chardata_for_range = packed[i].data();
    }
    int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), int(rangeCount));
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("Font: some glyphs of \"{}\" did not fit the atlas", path);

    auto font = std::make_shared<Font>();
    font->_bakeHeight = bakePixelHeight;
    float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->_ascent = ascent * scale;
    // Descent is negative in TrueType, so subtracting it adds height. Ascent 1900, descent -500
    // and no gap at 48 pixels give a scale of 0.02, an ascent of 38 and a line height of 48.
    font->_lineHeight = (ascent - descent + lineGap) * scale;

    for (std::size_t i = 0; i < rangeCount; ++i) {
        for (int c = 0; c < RANGES[i].Count; ++c) {
            char32_t codePoint = char32_t(RANGES[i].First + c);
            // Glyph index 0 is the missing glyph. The two spaces are kept regardless, since layout
            // needs their advance.
            if (codePoint != ' ' && codePoint != 0xA0 && stbtt_FindGlyphIndex(&info, int(codePoint)) == 0) {
                continue;  // the font lacks it; drawn as the fallback instead
            }
            const stbtt_packedchar& p = packed[i][c];
            font->_glyphs.push_back({codePoint, float(p.x0), float(p.y0), float(p.x1), float(p.y1), p.xoff,
                                     p.yoff, p.xoff2, p.yoff2, p.xadvance});
        }
    }
    // Find does a binary search and relies on this order.
    std::sort(font->_glyphs.begin(), font->_glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.CodePoint < b.CodePoint; });

    // White with the coverage in alpha, so multiplying by a vertex colour tints the text and keeps
    // its soft edges.
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    font->_texture = Texture::FromPixels(ATLAS_SIZE, ATLAS_SIZE, rgba,
                                         std::filesystem::path(path).filename().string(), true);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The static initialiser runs once, so a failed search is remembered too and is not repeated.
    static const std::shared_ptr<Font> font = [] {
        std::vector<std::string> candidates;
        if (const char* env = std::getenv("VANTOR_FONT")) candidates.emplace_back(env);
        candidates.push_back(std::string(VANTOR_ASSETS_DIR) + "/fonts/DejaVuSans.ttf");
        candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        candidates.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
        candidates.emplace_back("/usr/share/fonts/dejavu/DejaVuSans.ttf");
        for (const auto& path : candidates) {
            std::error_code error;
            // The error_code overload returns false instead of throwing when the path cannot be
            // examined.
            if (!std::filesystem::is_regular_file(path, error)) continue;
            if (auto loaded = Load(path)) {
                Log::Info("Font: using \"{}\"", path);
                return loaded;
            }
        }
        Log::Error("Font: DejaVu Sans not found (install fonts-dejavu-core); text will not be drawn");
        return std::shared_ptr<Font>();
    }();
    return font;
}

float Font::LineHeight(float size) const {
    return _bakeHeight > 0.0f ? _lineHeight * size / _bakeHeight : 0.0f;
}

const Font::Glyph* Font::Find(char32_t codePoint) const {
    auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), codePoint,
                               [](const Glyph& g, char32_t c) { return g.CodePoint < c; });
    return it != _glyphs.end() && it->CodePoint == codePoint ? &*it : nullptr;
}

// Tries the glyph, then U+FFFD, then '?'. Null means the font has none of them; callers then draw
// nothing and do not advance.
const Font::Glyph* Font::FindOrFallback(char32_t codePoint) const {
    if (const Glyph* g = Find(codePoint)) return g;
    if (const Glyph* g = Find(Utf8::REPLACEMENT)) return g;
    return Find(U'?');
}

bool Font::HasGlyph(char32_t codePoint) const {
    return Find(codePoint) != nullptr;
}

// Takes code points until a newline, the wrap width or the end of the text. With advances of 10
// and a wrap of 35, "ab cd" reaches 30 after the space; 'c' would make 40, so the line ends after
// "ab" with width 20 and the next begins at 'c'.
Font::Line Font::NextLine(std::string_view text, std::size_t pos, float wrapAtBake) const {
    Line line{pos, text.size(), text.size(), 0.0f};
    float width = 0.0f;
    bool haveBreak = false;
    std::size_t breakEnd = pos;   // end of the text before the last run of spaces
    std::size_t breakNext = pos;  // first byte after that run
    float breakWidth = 0.0f;
    bool inSpaces = false;
    float widthBeforeSpaces = 0.0f;
    std::size_t spacesBegin = pos;
    std::size_t i = pos;
    while (i < text.size()) {
        std::size_t start = i;
        char32_t c = Utf8::Next(text, i);
        if (c == U'\n') {
            // Trailing spaces are left out of the end and the width, so they do not shift centred
            // or right-aligned lines.
            line.End = inSpaces ? spacesBegin : start;
            line.Width = inSpaces ? widthBeforeSpaces : width;
            line.Next = i;
            return line;
        }
        const Glyph* glyph = FindOrFallback(c);
        float advance = glyph ? glyph->Advance : 0.0f;
        bool space = c == U' ' || c == U'\t';
        if (space) {
            if (!inSpaces) {
                inSpaces = true;
                spacesBegin = start;
                widthBeforeSpaces = width;
            }
            // Spaces add width but never cause a wrap themselves; the next visible character does.
            width += advance;
            continue;
        }
        if (inSpaces) {
            inSpaces = false;
            // Spaces at the very start are no break point, as breaking there would give an empty
            // line.
            haveBreak = spacesBegin > pos;
            breakEnd = spacesBegin;
            breakNext = start;
            breakWidth = widthBeforeSpaces;
        }
        // The start > pos test lets every line take at least one code point, so a glyph wider than
        // the wrap width cannot stall the layout.
        if (wrapAtBake > 0.0f && width + advance > wrapAtBake && start > pos) {
            if (haveBreak) {
                line.End = breakEnd;
                line.Width = breakWidth;
                line.Next = breakNext;
            } else {
                line.End = start;  // one word wider than the line: break inside it
                line.Width = width;
                line.Next = start;
            }
            return line;
        }
        width += advance;
    }
    line.End = inSpaces ? spacesBegin : text.size();
    line.Width = inSpaces ? widthBeforeSpaces : width;
    line.Next = text.size();
    return line;
}

// The function pointer and context stand in for Layout's callable, which keeps this loop out of
// the template.
void Font::EmitLine(std::string_view text, const Line& line, glm::vec2 pen, float k, void* context,
                    void (*emit)(void*, const GlyphQuad&)) const {
    float invW = _texture ? 1.0f / float(_texture->Width()) : 0.0f;
    float invH = _texture ? 1.0f / float(_texture->Height()) : 0.0f;
    std::size_t i = line.Begin;
    while (i < line.End) {
        char32_t c = Utf8::Next(text, i);
        const Glyph* g = FindOrFallback(c);
        if (!g) continue;
        // Glyphs without area, such as spaces, move the pen but emit no quad.
        if (g->X1 > g->X0 && g->Y1 > g->Y0) {
            GlyphQuad quad;
            // Glyph offsets run downwards and the world upwards, so the lower edge OffY1 gives
            // Min.y: pen 100, offsets -30 and 5 at k = 1 span 95 to 130.
            quad.Min = {pen.x + g->OffX0 * k, pen.y - g->OffY1 * k};
            quad.Max = {pen.x + g->OffX1 * k, pen.y - g->OffY0 * k};
            // The atlas counts rows from the top and v from the bottom: Y1 = 256 of 1024 becomes v
            // = 0.75.
            quad.UvMin = {g->X0 * invW, 1.0f - g->Y1 * invH};
            quad.UvMax = {g->X1 * invW, 1.0f - g->Y0 * invH};
            emit(context, quad);
        }
        pen.x += g->Advance * k;
    }
}

glm::vec2 Font::Measure(std::string_view text, float size, float wrapWidth) const {
    if (size <= 0.0f || _bakeHeight <= 0.0f || text.empty()) return {0.0f, 0.0f};
    float k = size / _bakeHeight;
    // The wrap width is taken back to bake size: size 24 on a bake of 48 makes k 0.5, so 200 units
    // become 400.
    float wrapAtBake = wrapWidth > 0.0f ? wrapWidth / k : 0.0f;
    float widest = 0.0f;
    int lines = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line = NextLine(text, pos, wrapAtBake);
        widest = std::max(widest, line.Width);
        ++lines;
        if (line.Next <= pos) break;
        pos = line.Next;
    }
    // The loop stops once the text is used up, so the empty line after a final newline is added
    // here: "a\n" counts as two.
    if (!text.empty() && text.back() == '\n') ++lines;
    return {widest * k, lines * _lineHeight * k};
}

}  // namespace Engine
