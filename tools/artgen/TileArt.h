#pragma once
// Map scenery per theme: seamless ground tiles, scenery pieces and the boss wall pieces.
#include <string>

#include "tools/artgen/Atlas.h"

namespace Tools::Art {

constexpr int GROUND_TILE = 128;
constexpr int GROUND_VARIANTS = 4;
constexpr int DECO_VARIANTS = 4;
constexpr int WALL_VARIANTS = 2;

// Atlas "tiles_<theme>": "ground_0..3" (GROUND_TILE squares that tile with each other),
// "deco_0..3" (standing scenery, base at the bottom centre), "wall_boss_0..1" (64 x 80 wall pieces).
Atlas BuildTileAtlas(const std::string& theme);

}  // namespace Tools::Art
