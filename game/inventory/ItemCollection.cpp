/*
 * Builds the item catalogue from JSON text and answers lookups on it. Load fetches the asset text
 * and passes it to FromText, which fills a new collection, checks the item rows, then the starting
 * items, and parses the property texts last; an exception on the way is logged and gives null, so
 * a half-filled collection does not get out. The icon and type lookups go through GetItemParams,
 * so an installed override steers them as well. The icon index is made on the first GetItemIcon
 * call and kept from then on.
 */
#include "game/inventory/ItemCollection.h"

#include <set>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace Inventory {

using Data::Item;
using Data::ItemParams;

// Goes on scanning after a match, because Items is public and a second row with the same Id must
// be reported rather than ignored. The result refers into Items, so it lasts until that vector is
// changed.
const ItemParams& ItemCollection::GetItemParams(const Item& item) const {
    if (GetItemParamsOverride) return GetItemParamsOverride(item);
    const ItemParams* found = nullptr;
    for (const ItemParams& params : Items) {
        if (params.Id != item.Id) continue;
        if (found) throw std::runtime_error("More than one item params match: " + item.Id);
        found = &params;
    }
    if (!found) throw std::runtime_error("Item params not found: " + item.Id);
    return *found;
}

const IconRecord* ItemCollection::GetItemIcon(const Item& item) const {
    if (!_itemIconsBuilt) {
        // try_emplace keeps the first index of a repeated id: icons "a", "b", "a" give a -> 0 and
        // b -> 1. IconCollection must be complete before this runs, since later additions are not
        // indexed.
        for (size_t i = 0; i < IconCollection.size(); ++i) _itemIcons.try_emplace(IconCollection[i].Id, i);
        _itemIconsBuilt = true;
    }
    const ItemParams& params = GetItemParams(item);
    // A definition without an icon key is a normal case and gives null without a warning.
    if (params.IconId.empty()) return nullptr;
    auto it = _itemIcons.find(params.IconId);
    if (it == _itemIcons.end()) {
        Engine::Log::Warning("Icon not found: {}", params.IconId);
        return nullptr;
    }
    return &IconCollection[it->second];
}

const std::string& ItemCollection::GetIconType(const Item& item) const {
    Enums::ItemType type = GetItemParams(item).Type;
    auto it = ItemTypes.find(type);
    if (it == ItemTypes.end()) throw std::out_of_range("No type icon for item type " + Enums::Name(type));
    return it->second;
}

void ItemCollection::ParseProperties() {
    for (ItemParams& params : Items) {
        for (Data::Property& property : params.Properties) property.ParseValue();
    }
}

namespace {

template <typename E>
std::map<E, std::string> ReadNamedMap(const Engine::Json::Value& json, const char* field) {
    std::map<E, std::string> result;
    auto it = json.find(field);
    if (it == json.end() || it->is_null()) return result;
    if (!it->is_object()) throw std::invalid_argument(std::string(field) + ": expects an object");
    for (const auto& [name, sprite] : it->items()) {
        auto member = Enums::FromName<E>(name);
        if (!member) throw std::invalid_argument(fmt::format("{}: \"{}\" is not a member name", field, name));
        result[*member] = sprite.template get<std::string>();
    }
    return result;
}

// Numbers in the file must name a member of their enum.
template <typename E>
void CheckMember(E value, const char* field) {
    // Works because the enum members count up from 0 without gaps: ItemRarity has 6 names, so 0 to
    // 5 pass while -1 and 6 throw.
    auto number = static_cast<long long>(value);
    if (number < 0 || number >= static_cast<long long>(Enums::Count<E>()))
        throw std::invalid_argument(fmt::format("{}: {} is not a member", field, number));
}

}  // namespace

std::shared_ptr<ItemCollection> ItemCollection::FromText(std::string_view text, std::string_view what) {
    auto json = Engine::Json::Parse(text, what);
    if (!json) return nullptr;
    auto collection = std::make_shared<ItemCollection>();
    try {
        if (!json->is_object()) throw std::invalid_argument("expects an object");
        Engine::Json::ReadField(*json, "IconCollection", collection->IconCollection);
        Engine::Json::ReadField(*json, "StartItemDatas", collection->StartItemDatas);
        Engine::Json::ReadField(*json, "DefaultItemSlot", collection->DefaultItemSlot);
        collection->ItemTypes = ReadNamedMap<Enums::ItemType>(*json, "ItemTypes");
        collection->PropertySprites = ReadNamedMap<Enums::PropertyId>(*json, "PropertySprites");

        // Definitions one by one, so a bad row is reported with its place.
        auto items = json->find("Items");
        // Without "Items" the catalogue is empty, which is accepted as long as no starting items
        // are listed.
        if (items != json->end() && !items->is_null()) {
            if (!items->is_array()) throw std::invalid_argument("Items: expects an array");
            std::set<std::string> ids;
            for (size_t i = 0; i < items->size(); ++i) {
                const auto& row = (*items)[i];
                // Read ahead of the conversion so that the error text can name the row even when
                // get_to throws. The && chain keeps the key lookup away from rows that are no
                // object or have no Id.
                std::string id = row.is_object() && row.contains("Id") && row["Id"].is_string()
                                     ? row["Id"].get<std::string>()
                                     : std::string();
                try {
                    ItemParams params;
                    row.get_to(params);
                    if (params.Id.empty()) throw std::invalid_argument("has no Id");
                    CheckMember(params.Rarity, "Rarity");
                    CheckMember(params.Type, "Type");
                    CheckMember(params.Class, "Class");
                    CheckMember(params.Material, "Material");
                    for (Enums::ItemTag tag : params.Tags) CheckMember(tag, "Tags");
                    if (params.Level < 0)
                        throw std::invalid_argument(fmt::format("Level: must not be negative, got {}", params.Level));
                    if (params.Price < 0)
                        throw std::invalid_argument(fmt::format("Price: must not be negative, got {}", params.Price));
                    for (size_t p = 0; p < params.Properties.size(); ++p) {
                        const Data::Property& property = params.Properties[p];
                        std::string field = fmt::format("Properties[{}]", p);
                        // The joined string is a temporary that lives until the call returns, so
                        // the pointer stays valid. The second property is reported as
                        // "Properties[1].Id".
                        CheckMember(property.Id, (field + ".Id").c_str());
                        CheckMember(property.Element, (field + ".Element").c_str());
                        // Catches amounts that ParseValue would silently pass over, such as "abc",
                        // and ranges that run backwards.
                        std::string problem = property.ValueProblem();
                        if (!problem.empty())
                            throw std::invalid_argument(fmt::format("{}.Value: {}", field, problem));
                    }
                    // Must come before the push_back, which moves params.Id away.
                    if (!ids.insert(params.Id).second) throw std::invalid_argument("the Id is used twice");
                    collection->Items.push_back(std::move(params));
                } catch (const std::exception& e) {
                    // Adds the row's place and id, for example: Items[2] "Axe": Level: must not be
                    // negative, got -1. The outer catch logs it and drops the whole catalogue, so
                    // one bad row is enough to fail the load.
                    throw std::invalid_argument(fmt::format("Items[{}] \"{}\": {}", i, id, e.what()));
                }
            }
        }
        for (const std::string& start : collection->StartItemDatas) {
            bool known = false;
            for (const ItemParams& params : collection->Items) known = known || params.Id == start;
            if (!known) throw std::invalid_argument(fmt::format("StartItemDatas: \"{}\" is no item", start));
        }
        collection->ParseProperties();
    } catch (const std::exception& e) {
        Engine::Log::Error("{}: invalid item catalogue: {}", what, e.what());
        return nullptr;
    }
    return collection;
}

std::shared_ptr<ItemCollection> ItemCollection::Load(std::string_view name) {
    auto text = Engine::Assets::LoadText(name);
    if (!text) return nullptr;
    std::string what(name);
    // Affects the name shown in messages, not the asset that is loaded: "items" becomes
    // "items.json", a name with a dot stays as it is.
    if (what.find('.') == std::string::npos) what += ".json";
    return FromText(*text, what);
}

}  // namespace Inventory
