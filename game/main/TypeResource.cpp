#include "game/main/TypeResource.h"

#include <string>

namespace Vantor::Main {

const char* NameOf(TypeResource type) {
    switch (type) {
        case TypeResource::EXP:
            return "EXP";
        case TypeResource::LEVEL:
            return "LEVEL";
        case TypeResource::GOLD:
            return "GOLD";
        case TypeResource::DIAMOND:
            return "DIAMOND";
        case TypeResource::ENERGY:
            return "ENERGY";
        case TypeResource::ADS:
            return "ADS";
    }
    // Outside the enum: its number, as the resource manager's "unknown key" line shows it.
    thread_local std::string number;
    number = std::to_string(static_cast<int>(type));
    return number.c_str();
}

}  // namespace Vantor::Main
