#pragma once
// Battle pickups drawn by instancing: the gold and experience coins and the damage-number glyphs.
#include "tools/artgen/Atlas.h"

namespace Tools::Art {

constexpr int COIN_SIZE = 40;
constexpr int COIN_FRAMES = 6;
constexpr int GLYPH_W = 40;
constexpr int GLYPH_H = 56;
constexpr int GLYPH_COUNT = 12;  // digits 0-9, block mark 10, critical mark 11

// Atlas "coins": "gold_0".."gold_5" and "exp_0".."exp_5", a spin in COIN_SIZE squares.
Atlas BuildCoinAtlas();
// Atlas "glyphs_damage": one row without gaps, glyph i at x = i * GLYPH_W; "digit_0".."digit_9", "block",
// "critical". White with a dark rim, so a tint colours the number and keeps the rim.
Atlas BuildGlyphAtlas();

}  // namespace Tools::Art
