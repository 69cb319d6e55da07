#pragma once
// RunePropertyInfo: the stat lines a property rune adds to the hero while it is equipped.
#include <vector>

#include "game/inventory/data/Property.h"
#include "game/main/rune/IRuneInfo.h"

namespace Vantor::Rune {

class RunePropertyInfo : public IRuneInfo {
public:
    std::vector<Inventory::Data::Property> Properties;
};

}  // namespace Vantor::Rune
