#pragma once
// LocalizedValue: one translated text of an item definition (language code and text).
#include <string>

namespace Inventory::Data {

struct LocalizedValue {
    std::string Language;
    std::string Value;
};

}  // namespace Inventory::Data
