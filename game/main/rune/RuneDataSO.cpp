/*
 * Turns the JSON text of the rune table into a checked shared table and answers lookups on it.
 * Install asks Load for the text of the asset, Load hands it to FromText, and the result goes into
 * the singleton slot. Every check inside FromText reports by throwing; its outer handler logs the
 * message and returns null, so callers get a fully checked table or none. The lookups lean on
 * those checks, above all on the rising Keys of the slot rows. Lookups that return pointers point
 * into RuneDatas, so that vector must stay unchanged while such pointers are held.
 */
#include "game/main/rune/RuneDataSO.h"

#include <set>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/rune/RunePropertyInfo.h"
#include "game/main/rune/RuneSkillInfo.h"

namespace Vantor::Rune {

using Inventory::Enums::ItemRarity;

namespace {

// A missing field and an explicit null both give a null pointer, so the readers below treat the
// two alike. The pointer leads into json and is valid while json lives.
const Engine::Json::Value* Member(const Engine::Json::Value& json, const char* name) {
    auto it = json.find(name);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

// Reads an enum stored as its number. The number is checked against count before the cast, because
// a cast alone would accept a value outside the enum: with count 2, the numbers 0 and 1 pass and 2
// throws.
template <typename E>
E ReadMember(const Engine::Json::Value& json, const char* field, E fallback, size_t count) {
    const Engine::Json::Value* value = Member(json, field);
    if (!value) return fallback;
    if (!value->is_number_integer()) throw std::invalid_argument(fmt::format("{}: expects an integer", field));
    long long number = value->get<long long>();
    if (number < 0 || number >= static_cast<long long>(count))
        throw std::invalid_argument(fmt::format("{}: {} is not a member", field, number));
    return static_cast<E>(number);
}

std::string ReadText(const Engine::Json::Value& json, const char* field) {
    const Engine::Json::Value* value = Member(json, field);
    if (!value) return {};
    if (!value->is_string()) throw std::invalid_argument(fmt::format("{}: expects a text", field));
    return value->get<std::string>();
}

// The payload of the definition's kind, filled from its Info object (an absent Info gives an empty one).
void ReadInfo(const Engine::Json::Value& row, RuneData& data) {
    // TypeRune must already be set here, and this runs before the early return below so that a
    // definition without an Info still gets a payload.
    data.SetTypeRune(data.TypeRune);
    const Engine::Json::Value* info = Member(row, "Info");
    if (!info) return;
    if (!info->is_object()) throw std::invalid_argument("Info: expects an object");
    const char* other = data.TypeRune == TypeRune::Property ? "Skills" : "Properties";
    // Refuses a payload written for the other kind instead of dropping it silently. A null
    // "Skills" in a property rune counts as absent and passes.
    if (Member(*info, other))
        throw std::invalid_argument(fmt::format("Info: a {} rune has no {}", data.TypeRune == TypeRune::Property ? "property" : "skill", other));
    if (data.TypeRune == TypeRune::Property) {
        auto payload = std::make_shared<RunePropertyInfo>();
        Engine::Json::ReadField(*info, "Properties", payload->Properties);
        for (size_t p = 0; p < payload->Properties.size(); ++p) {
            Inventory::Data::Property& property = payload->Properties[p];
            const std::string field = fmt::format("Info.Properties[{}]", p);
            // A negative Id becomes a huge size_t, so this one comparison refuses both ends of the
            // range: -1 fails just as the member count itself does. The same holds for Element
            // below.
            if (static_cast<size_t>(property.Id) >= Inventory::Enums::Count<Inventory::Enums::PropertyId>())
                throw std::invalid_argument(fmt::format("{}.Id: {} is not a member", field, int(property.Id)));
            if (static_cast<size_t>(property.Element) >= Inventory::Enums::Count<Inventory::Enums::ElementId>())
                throw std::invalid_argument(fmt::format("{}.Element: {} is not a member", field, int(property.Element)));
            // An empty problem text means the value can be parsed, so ParseValue runs after this
            // check.
            if (std::string problem = property.ValueProblem(); !problem.empty())
                throw std::invalid_argument(fmt::format("{}.Value: {}", field, problem));
            property.ParseValue();
        }
        data.Info = payload;
    } else {
        auto payload = std::make_shared<RuneSkillInfo>();
        if (const Engine::Json::Value* skills = Member(*info, "Skills")) {
            if (!skills->is_object()) throw std::invalid_argument("Info.Skills: expects an object of skill names");
            for (const auto& [name, level] : skills->items()) {
                // The index of the name in TYPE_SKILL_NAMES doubles as the TypeSkill number, which
                // is why it can be cast below; -1 marks a name that was not found.
                int found = -1;
                for (int i = 0; i < Skill::SKILL_COUNT; ++i)
                    if (Skill::TYPE_SKILL_NAMES[size_t(i)] == name) found = i;
                if (found < 0) throw std::invalid_argument(fmt::format("Info.Skills: \"{}\" is no skill", name));
                // Levels 0 and 1000 both pass. The comparison is made on long long before the
                // value is narrowed to int, so 5000000000 is refused instead of being cut down to
                // some smaller level.
                if (!level.is_number_integer() || level.get<long long>() < 0 || level.get<long long>() > 1000)
                    throw std::invalid_argument(fmt::format("Info.Skills.{}: expects a level of 0 or more", name));
                payload->Skills.emplace_back(static_cast<Skill::TypeSkill>(found), level.get<int>());
            }
        }
        data.Info = payload;
    }
}

// Reads an object keyed by rarity name. The read callback gets each value with its path, such as
// "IconRarityColors.Common", so its errors name the place. A missing field gives an empty map,
// which later makes every definition fail its rarity check.
template <typename T, typename Read>
std::map<ItemRarity, T> ReadRarityMap(const Engine::Json::Value& json, const char* field, Read read) {
    std::map<ItemRarity, T> result;
    const Engine::Json::Value* map = Member(json, field);
    if (!map) return result;
    if (!map->is_object()) throw std::invalid_argument(fmt::format("{}: expects an object of rarity names", field));
    for (const auto& [name, value] : map->items()) {
        auto rarity = Inventory::Enums::FromName<ItemRarity>(name);
        if (!rarity) throw std::invalid_argument(fmt::format("{}: \"{}\" is no rarity", field, name));
        result[*rarity] = read(value, fmt::format("{}.{}", field, name));
    }
    return result;
}

glm::vec4 ReadColor(const Engine::Json::Value& value, const std::string& field) {
    if (!value.is_array() || value.size() != 4)
        throw std::invalid_argument(field + ": expects a colour [r, g, b, a]");
    glm::vec4 color;
    for (int i = 0; i < 4; ++i) {
        if (!value[size_t(i)].is_number()) throw std::invalid_argument(field + ": expects numbers");
        color[i] = value[size_t(i)].get<float>();
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // too.
        if (!(color[i] >= 0.0f && color[i] <= 1.0f)) throw std::invalid_argument(field + ": parts go from 0 to 1");
    }
    return color;
}

}  // namespace

// The comparison is exact, including case. The search is linear and the result stays owned by the
// table.
const RuneData* RuneDataSO::GetRuneData(std::string_view id) const {
    for (const RuneData& data : RuneDatas)
        if (data.ID == id) return &data;
    return nullptr;
}

// Walks all the rows and keeps the last match, which is the highest open row because Keys rise.
// With Keys 1, 5 and 10, level 7 gives row 1, level 10 gives row 2 and level 0 gives -1.
int RuneDataSO::GetSlotRow(int level) const {
    int row = -1;
    for (size_t i = 0; i < LevelChangedMaxRuneSlots.size(); ++i)
        if (LevelChangedMaxRuneSlots[i].Key <= level) row = int(i);
    return row;
}

int RuneDataSO::GetMaxRuneSlot(int level) const {
    int row = GetSlotRow(level);
    if (row < 0) {
        Engine::Log::Error("Runes: no slot row for level {}; no rune slot is open", level);
        return 0;
    }
    return LevelChangedMaxRuneSlots[size_t(row)].Value;
}

// Ignores the account level, so it also counts slots that are still locked. An empty slot table
// gives 0.
int RuneDataSO::GetSlotCount() const {
    int count = 0;
    for (const auto& row : LevelChangedMaxRuneSlots) count = std::max(count, row.Value);
    return count;
}

std::string RuneDataSO::GetBgRune(ItemRarity rarity) const {
    auto it = BgRuneRaritySprites.find(rarity);
    if (it != BgRuneRaritySprites.end()) return it->second;
    Engine::Log::Error("Runes: no slot background for rarity {}", Inventory::Enums::Name(rarity));
    return {};
}

glm::vec4 RuneDataSO::GetIconColorRune(ItemRarity rarity) const {
    auto it = IconRarityColors.find(rarity);
    if (it != IconRarityColors.end()) return it->second;
    Engine::Log::Error("Runes: no icon colour for rarity {}", Inventory::Enums::Name(rarity));
    return glm::vec4(1.0f);
}

// A rarity without definitions gives an empty list, which callers must expect before they pick
// from it.
std::vector<const RuneData*> RuneDataSO::GetRuneDatas(ItemRarity rarity) const {
    std::vector<const RuneData*> found;
    for (const RuneData& data : RuneDatas)
        if (data.Rarity == rarity) found.push_back(&data);
    return found;
}

std::shared_ptr<RuneDataSO> RuneDataSO::FromText(std::string_view text, std::string_view what) {
    auto json = Engine::Json::Parse(text, what);
    // Text that does not parse ends here, before there is a table to fill.
    if (!json) return nullptr;
    auto table = std::make_shared<RuneDataSO>();
    try {
        if (!json->is_object()) throw std::invalid_argument("expects an object");
        Engine::Json::ReadField(*json, "DefaultRuneSlot", table->DefaultRuneSlot);
        if (table->DefaultRuneSlot < 0 || table->DefaultRuneSlot > 10000)
            throw std::invalid_argument(fmt::format("DefaultRuneSlot: {} is out of range", table->DefaultRuneSlot));

        Engine::Json::ReadField(*json, "LevelChangedMaxRuneSlots", table->LevelChangedMaxRuneSlots);
        const auto& rows = table->LevelChangedMaxRuneSlots;
        if (rows.empty()) throw std::invalid_argument("LevelChangedMaxRuneSlots: needs at least one row");
        // With a first Key of 1 or less, every level from 1 up finds a row in GetSlotRow.
        if (rows.front().Key > 1)
            throw std::invalid_argument("LevelChangedMaxRuneSlots[0].Key: the first row must open at level 1 or below");
        if (rows.front().Value < 0 || rows.front().Value > 100)
            throw std::invalid_argument("LevelChangedMaxRuneSlots[0].Value: out of range");
        // Rows (1, 2), (5, 3), (10, 4) pass, while (1, 2), (5, 4) fails at row 1. The step of
        // exactly one lets the rune screen work out which row opens a locked slot by counting on
        // from the current row.
        for (size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].Key <= rows[i - 1].Key)
                throw std::invalid_argument(fmt::format("LevelChangedMaxRuneSlots[{}].Key: levels must rise", i));
            if (rows[i].Value != rows[i - 1].Value + 1)
                throw std::invalid_argument(fmt::format("LevelChangedMaxRuneSlots[{}].Value: each row opens one slot more", i));
        }

        // Both rarity maps are read before the definitions, because each definition is checked
        // against them.
        table->BgRuneRaritySprites = ReadRarityMap<std::string>(*json, "BgRuneRaritySprites",
            [](const Engine::Json::Value& value, const std::string& field) {
                if (!value.is_string()) throw std::invalid_argument(field + ": expects a cell name");
                return value.get<std::string>();
            });
        table->IconRarityColors = ReadRarityMap<glm::vec4>(*json, "IconRarityColors", ReadColor);

        // Definitions one by one, so a bad row is reported with its place.
        if (const Engine::Json::Value* datas = Member(*json, "RuneDatas")) {
            if (!datas->is_array()) throw std::invalid_argument("RuneDatas: expects an array");
            std::set<std::string> ids;
            for (size_t i = 0; i < datas->size(); ++i) {
                const auto& row = (*datas)[i];
                // Read leniently, for the error message alone: a row that is no object or has no
                // text ID gives an empty text here and is refused by the checks below.
                std::string id = row.is_object() && row.contains("ID") && row["ID"].is_string() ? row["ID"].get<std::string>() : std::string();
                try {
                    if (!row.is_object()) throw std::invalid_argument("expects an object");
                    RuneData data;
                    data.ID = ReadText(row, "ID");
                    if (data.ID.empty()) throw std::invalid_argument("has no ID");
                    data.Name = ReadText(row, "Name");
                    data.Icon = ReadText(row, "Icon");
                    // The 2 is the number of TypeRune members and must grow with that enum.
                    data.TypeRune = ReadMember(row, "TypeRune", TypeRune::Property, 2);
                    data.Rarity = ReadMember(row, "Rarity", ItemRarity::Common, Inventory::Enums::Count<ItemRarity>());
                    ReadInfo(row, data);
                    // A rune must be drawable, so a rarity missing from either map refuses the
                    // definition.
                    if (!table->BgRuneRaritySprites.count(data.Rarity) || !table->IconRarityColors.count(data.Rarity))
                        throw std::invalid_argument(fmt::format("Rarity: {} has no slot background or icon colour",
                                                                Inventory::Enums::Name(data.Rarity)));
                    // The set keeps its own copy of the ID, so data can be moved into the table
                    // afterwards.
                    if (!ids.insert(data.ID).second) throw std::invalid_argument("the ID is used twice");
                    table->RuneDatas.push_back(std::move(data));
                } catch (const std::exception& e) {
                    // Throws again with the row's index and ID in front; the outer handler then
                    // adds the table's name. One bad row therefore refuses the whole table.
                    throw std::invalid_argument(fmt::format("RuneDatas[{}] \"{}\": {}", i, id, e.what()));
                }
            }
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("{}: invalid rune table: {}", what, e.what());
        return nullptr;
    }
    return table;
}

std::shared_ptr<RuneDataSO> RuneDataSO::Load(std::string_view name) {
    auto text = Engine::Assets::LoadText(name);
    if (!text) return nullptr;
    return FromText(*text, Engine::Assets::FileName(name));
}

// Once a table is installed, further calls do no loading, so Init of the controller and the screen
// builder can both call this in either order. While none is installed, each call tries the load
// again.
bool RuneDataSO::Install() {
    if (!Instance()) Init(Load());
    return Instance() != nullptr;
}

}  // namespace Vantor::Rune
