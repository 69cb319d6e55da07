#pragma once
// UI pieces: panels, buttons, bars, rarity frames and slots, the joystick, the tab bar and small marks.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Color.h"

namespace Tools::Art {

// Rarity names in enum order (cells "frame_<name>", "slot_<name>").
const std::vector<std::string>& RarityNames();
// The rarity colours, indexed like RarityNames.
Color RarityColor(int rarity);

// Atlas "ui"; nine-slice borders of each stretchable piece are listed in tools/README.md.
Atlas BuildUiAtlas();

}  // namespace Tools::Art
