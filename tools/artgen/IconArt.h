#pragma once
// The icon atlas: item types, item and type pictures, skills, runes, resources, tabs, maps, UI marks.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"

namespace Tools::Art {

constexpr int ICON_SIZE = 64;

// Item type names in enum order (cells "item_<name>").
const std::vector<std::string>& ItemTypeNames();
// Skill names in enum order (cells "skill_<name>").
const std::vector<std::string>& SkillNames();
// Resource names in enum order (cells "resource_<name>").
const std::vector<std::string>& ResourceNames();
// The hub's five tabs (cells "tab_<name>").
const std::vector<std::string>& TabNames();
// Map themes (cells "map_<theme>"; also the tile atlases "tiles_<theme>").
const std::vector<std::string>& MapThemes();

// Shop offer pictures (cells "shop_<name>"): chests, energy, gold and diamond piles.
const std::vector<std::string>& ShopIconNames();

// Atlas "icons": every cell ICON_SIZE square.
Atlas BuildIconAtlas();

}  // namespace Tools::Art
