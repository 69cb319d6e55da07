#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace {

using namespace Engine;

TEST(Utf8, DecodesTheGameTextsPunctuation) {
    // "It’s — …": right single quote U+2019, em dash U+2014, ellipsis U+2026.
    EXPECT_EQ(Utf8::Decode("It\xE2\x80\x99s \xE2\x80\x94 \xE2\x80\xA6"), U"It\u2019s \u2014 \u2026");
    EXPECT_EQ(Utf8::Decode("caf\xC3\xA9 \xE2\x82\xAC 5 \xF0\x9F\x98\x80"), U"caf\u00E9 \u20AC 5 \U0001F600");
    for (char32_t c : {U'\u2019', U'\u2014', U'\u2026', U'\u00E9', U'\U0001F600'}) {
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(c)), std::u32string(1, c));
    }
}

TEST(Utf8, ReplacesMalformedBytesAndKeepsGoing) {
    struct Case {
        const char* Text;
        std::u32string Expected;
    };
    const Case cases[] = {
        {"a\x80z", U"a\uFFFDz"},          // stray continuation byte
        {"a\xE2\x80", U"a\uFFFD"},        // cut off at the end
        {"a\xE2\x80z", U"a\uFFFDz"},      // cut off before an ASCII letter, which is kept
        {"\xC0\xAF", U"\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // past U+10FFFF
        {"\xFF!", U"\uFFFD!"},            // never a lead byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Utf8::Decode(c.Text), c.Expected);
    }
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    std::vector<GlyphQuad> Lay(std::string_view text, TextStyle style, glm::vec2 at = {0, 0}) {
        std::vector<GlyphQuad> quads;
        font->Layout(text, at, style, [&](const GlyphQuad& q) { quads.push_back(q); });
        return quads;
    }
    std::shared_ptr<Font> font;
};

TEST_F(FontTest, HasGlyphsForTheSpecialCharactersAndAFallbackForOthers) {
    for (char32_t c : {U'A', U'\u2019', U'\u2014', U'\u2026', U'\u00E9', U'\u20AC'})
        EXPECT_TRUE(font->HasGlyph(c));
    EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));
    // A character the atlas lacks still takes a place, drawn as the replacement glyph.
    TextStyle style;
    EXPECT_EQ(Lay("a\u4E2Db", style).size(), 3u);
    EXPECT_GT(font->Measure("a\u4E2Db", 32).x, font->Measure("ab", 32).x);
}

TEST_F(FontTest, MeasuresScalesAndWrapsAtSpaces) {
    glm::vec2 one = font->Measure("Level up!", 32);
    glm::vec2 two = font->Measure("Level up!", 64);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_NEAR(two.x, one.x * 2, 0.01f);
    EXPECT_NEAR(one.y, font->LineHeight(32), 0.01f);
    EXPECT_NEAR(font->Measure("a\nb", 32).y, 2 * font->LineHeight(32), 0.01f);

    float word = font->Measure("Gold", 32).x;
    float space = font->Measure("Gold Gold", 32).x - 2 * word;
    // Room for "Gold Gold" but not for a third word: two lines, trailing spaces not counted.
    glm::vec2 wrapped = font->Measure("Gold Gold Gold", 32, 2 * word + space + 1);
    EXPECT_NEAR(wrapped.y, 2 * font->LineHeight(32), 0.01f);
    EXPECT_NEAR(wrapped.x, 2 * word + space, 0.01f);
    // A word longer than the width breaks inside it rather than overflowing or looping.
    glm::vec2 narrow = font->Measure("Experience", 32, word);
    EXPECT_LE(narrow.x, word);
    EXPECT_GE(narrow.y, 2 * font->LineHeight(32) - 0.01f);
    // Narrower than one letter: one letter per line, still terminating.
    EXPECT_NEAR(font->Measure("abc", 32, 1.0f).y, 3 * font->LineHeight(32), 0.01f);
    EXPECT_EQ(font->Measure("", 32), glm::vec2(0.0f));
}

TEST_F(FontTest, AlignsEachLineAroundThePosition) {
    TextStyle style;
    style.Size = 40;
    const char* text = "Wide line\nab";
    float wide = font->Measure("Wide line", 40).x;
    float narrow = font->Measure("ab", 40).x;
    for (auto [align, shift] :
         {std::pair{TextAlign::Left, 0.0f}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1.0f}}) {
        style.Align = align;
        auto quads = Lay(text, style, {100, 500});
        ASSERT_EQ(quads.size(), 10u);  // "Wideline" + "ab": spaces and breaks draw nothing
        SCOPED_TRACE(shift);
        // First glyph of each line starts near its line's left edge (glyph bearings are small).
        EXPECT_NEAR(quads[0].Min.x, 100 - wide * shift, 4.0f);
        EXPECT_NEAR(quads[8].Min.x, 100 - narrow * shift, 4.0f);
        // Lines go down from the top.
        EXPECT_LE(quads[0].Max.y, 500.0f);
        EXPECT_LT(quads[8].Max.y, quads[0].Min.y + 1.0f);
    }
}

}  // namespace
