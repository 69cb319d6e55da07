#pragma once
// RuneData: one rune definition of the rune table: id, shown name, icon cell, kind, rarity and its payload
// (Info, whose class follows TypeRune).
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "game/inventory/enums/ItemRarity.h"
#include "game/main/rune/IRuneInfo.h"
#include "game/main/rune/TypeRune.h"

namespace Vantor::Rune {

class RuneData {
public:
    std::string ID;
    std::string Name;
    std::string Icon;  // cell of the icons atlas
    Vantor::Rune::TypeRune TypeRune = Vantor::Rune::TypeRune::Property;
    Inventory::Enums::ItemRarity Rarity = Inventory::Enums::ItemRarity::Common;
    std::shared_ptr<IRuneInfo> Info;

    // Sets the kind and replaces Info by a new empty payload of that kind (what the table editor does).
    void SetTypeRune(Vantor::Rune::TypeRune typeRune);

    // Info as T; null when there is none. Throws std::bad_cast when Info is of the other kind.
    template <typename T>
    const T* GetInfo() const {
        if (!Info) return nullptr;
        const T* info = dynamic_cast<const T*>(Info.get());
        if (!info) throw std::bad_cast();
        return info;
    }
};

}  // namespace Vantor::Rune
