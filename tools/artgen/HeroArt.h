#pragma once
// The hero's layered character: body, head, hair and the visible equipment layers, in four directions.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"

namespace Tools::Art {

// One layer of the character rig and how many looks it has.
struct HeroLayer {
    std::string Name;  // cell prefix, e.g. "weapon"
    int Variants = 3;
};

// The layers in drawing order (back to front). Every cell of the rig is HERO_CELL_W x HERO_CELL_H with the
// feet at the bottom centre, so the layers of one direction stack at the same position.
const std::vector<HeroLayer>& HeroLayers();
// The four directions, as named in cells.
const std::vector<std::string>& HeroDirections();

constexpr int HERO_CELL_W = 96;
constexpr int HERO_CELL_H = 128;

// Atlas "hero": cells "<layer>_<variant>_<direction>", e.g. "helmet_1_left".
Atlas BuildHeroAtlas();

}  // namespace Tools::Art
