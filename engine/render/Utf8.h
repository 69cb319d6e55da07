#pragma once
// UTF-8 decoding for text drawing and measuring.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Decodes one code point at a time. Malformed bytes (stray continuation bytes, overlong forms, surrogates,
// values past U+10FFFF, cut-off sequences) come out as U+FFFD, one per bad byte run, and decoding goes on.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // Reads the code point starting at `pos` and moves `pos` past it. `pos` must be < text.size().
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);
    static std::string Encode(char32_t codePoint);
};

}  // namespace Engine
