#pragma once
// Battle visuals: projectiles, auras, lightning, zones, orbs, blades, the prison, gravestone, pickups and
// status effect marks.
#include "tools/artgen/Atlas.h"

namespace Tools::Art {

constexpr int EFFECT_FRAMES = 4;

// Atlas "effects"; see tools/README.md for the cells and their sizes.
Atlas BuildEffectAtlas();

}  // namespace Tools::Art
