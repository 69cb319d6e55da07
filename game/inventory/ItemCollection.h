#pragma once
// ItemCollection: the item catalogue, a shared data table installed once per run. Holds every item
// definition, the icons, the type and property sprites and the starting equipment. Loaded from
// data/items.json.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"
#include "game/core/scripts/SingletonScriptable.h"
#include "game/inventory/data/Item.h"
#include "game/inventory/data/ItemParams.h"
#include "game/inventory/enums/ItemType.h"
#include "game/inventory/enums/PropertyId.h"

namespace Inventory {

// One icon of the icon collection: its key and the sprite it names.
struct IconRecord {
    std::string Id;
    std::string Sprite;
};
VANTOR_JSON(IconRecord, Id, Sprite)

class ItemCollection : public Core::DesignPattern::SingletonScriptable<ItemCollection> {
public:
    static constexpr const char* ASSET_NAME = "items";

    std::vector<IconRecord> IconCollection;                    // source of item icons, first id wins
    std::vector<Data::ItemParams> Items;                       // the definitions
    std::map<Enums::ItemType, std::string> ItemTypes;          // type icon (sprite key) per item type
    std::map<Enums::PropertyId, std::string> PropertySprites;  // icon (sprite key) per property
    std::vector<std::string> StartItemDatas;                   // definition ids a new player wears
    int DefaultItemSlot = 0;                                   // minimum cell count of the inventory grid
    // Replaces the definition lookup when set.
    std::function<const Data::ItemParams&(const Data::Item&)> GetItemParamsOverride;

    // The single definition whose Id equals the item's (case-sensitive). Throws std::runtime_error
    // "Item params not found: <id>" when there is none, and another error when there are several.
    const Data::ItemParams& GetItemParams(const Data::Item& item) const;
    // The item's icon record; null when the definition has no IconId or the icon is missing (warning logged).
    const IconRecord* GetItemIcon(const Data::Item& item) const;
    // The type icon of the item's definition. Throws std::out_of_range when its type has none.
    const std::string& GetIconType(const Data::Item& item) const;

    // Parses the value text of every property of every definition (run when the catalogue is loaded).
    void ParseProperties();

    // Reads and checks a catalogue from JSON text: unknown type or property names, duplicate definition ids,
    // unknown starting items and bad property texts are logged with their place, and give null.
    static std::shared_ptr<ItemCollection> FromText(std::string_view text,
                                                    std::string_view what = "items.json");
    // Loads data asset `name` (data/items.json by default) with FromText.
    static std::shared_ptr<ItemCollection> Load(std::string_view name = ASSET_NAME);

private:
    mutable std::unordered_map<std::string, size_t> _itemIcons;  // icon id -> index in IconCollection
    mutable bool _itemIconsBuilt = false;
};

}  // namespace Inventory
