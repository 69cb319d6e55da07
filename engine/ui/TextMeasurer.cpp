/*
 * Estimates text size by giving every code point the same width and breaking lines at newlines or,
 * between any two characters, at the wrap width.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

glm::vec2 EstimateTextMeasurer::Measure(std::string_view text, float fontSize, float wrapWidth) const {
    const float advance = 0.55f * fontSize;
    const float lineHeight = 1.2f * fontSize;
    int lines = text.empty() ? 0 : 1;
    float lineWidth = 0.0f;
    float widest = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a code point
        if (c == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            ++lines;
            continue;
        }
        // At font size 20 a character is 11 wide, so five of them wrapped at 30 make lines of 2, 2
        // and 1: 22 by 72. The last test avoids an empty line before a character wider than the
        // wrap width.
        if (wrapWidth > 0.0f && lineWidth + advance > wrapWidth && lineWidth > 0.0f) {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            ++lines;
        }
        lineWidth += advance;
    }
    widest = std::max(widest, lineWidth);
    return {widest, static_cast<float>(lines) * lineHeight};
}

}  // namespace Engine
