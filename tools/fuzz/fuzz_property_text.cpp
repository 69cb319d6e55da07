// Fuzzes the property value texts: parsing any text either works or throws std::invalid_argument, and
// adding to a parsed property always writes a text that parses back to the same numbers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "game/inventory/data/Property.h"

using Inventory::Data::Property;
using Inventory::Enums::PropertyId;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    int amount = 0;
    std::memcpy(&amount, data + 1, sizeof amount);
    const PropertyId ids[] = {PropertyId::Damage, PropertyId::Resistance, PropertyId::Armor, PropertyId::AttackSpeed};
    PropertyId id = ids[data[0] % 4];
    std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);
    Property property;
    try {
        property = Property(id, text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    property.ValueProblem();
    property.Add(amount);
    Property reread(id, property.Value);  // throws (and so fails the run) when the text cannot be read
    // A range reads back as its ends; a plain amount as its number (a range that started at 0 became one).
    if (property.Min >= 1 && (reread.Min != property.Min || reread.Max != property.Max)) __builtin_trap();
    if (property.Min < 1 && reread.ValueInt != property.ValueInt) __builtin_trap();
    return 0;
}
