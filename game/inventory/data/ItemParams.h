#pragma once
// ItemParams: one definition row of the item catalogue (what an item is: name, rarity, slot, stat lines).
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/inventory/data/LocalizedValue.h"
#include "game/inventory/data/Property.h"
#include "game/inventory/enums/ItemClass.h"
#include "game/inventory/enums/ItemMaterial.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/inventory/enums/ItemTag.h"
#include "game/inventory/enums/ItemType.h"

namespace Inventory::Data {

struct ItemParams {
    std::string Id;
    std::string Name;
    int Level = 0;
    Enums::ItemRarity Rarity = Enums::ItemRarity::Common;
    Enums::ItemType Type = Enums::ItemType::Undefined;
    Enums::ItemClass Class = Enums::ItemClass::Undefined;
    std::vector<Enums::ItemTag> Tags;
    std::vector<Property> Properties;
    int Price = 0;
    int Weight = 0;
    Enums::ItemMaterial Material = Enums::ItemMaterial::Unknown;
    std::string IconId;  // key of the item's icon in the catalogue's icon collection
    std::string SpriteId;
    std::string Description;
    std::string Set;
    std::string Meta;
    std::vector<LocalizedValue> Localization;  // not part of the JSON form
};
VANTOR_JSON(ItemParams, Id, Name, Level, Rarity, Type, Class, Tags, Properties, Price, Weight, Material,
            IconId, SpriteId, Description, Set, Meta)

}  // namespace Inventory::Data
