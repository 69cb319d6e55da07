#pragma once
// RuneDataSO: the rune table, a shared data table installed once per run (data/runes.json): every rune
// definition, the slot table (from account level Key on, Value rune slots are open), the slot background and
// icon tint per rarity and the smallest cell count of the rune inventory grid.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "game/core/scripts/KeyValuePairExtension.h"
#include "game/core/scripts/SingletonScriptable.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/rune/RuneData.h"

namespace Vantor::Rune {

class RuneDataSO : public Core::DesignPattern::SingletonScriptable<RuneDataSO> {
public:
    static constexpr const char* ASSET_NAME = "runes";
    static constexpr const char* BG_ATLAS = "ui";  // the atlas of the slot backgrounds

    using ItemRarity = Inventory::Enums::ItemRarity;

    std::vector<RuneData> RuneDatas;
    // Rows in ascending Key, each one slot more than the row before.
    std::vector<Core::Extension::KeyValuePairExtension<int, int>> LevelChangedMaxRuneSlots;
    std::map<ItemRarity, std::string> BgRuneRaritySprites;  // cell of the ui atlas per rarity
    std::map<ItemRarity, glm::vec4> IconRarityColors;
    int DefaultRuneSlot = 21;

    // The first definition whose ID is exactly `id`, or null.
    const RuneData* GetRuneData(std::string_view id) const;
    // The Value of the last row whose Key is at most `level`; 0 (logged) below the first row.
    int GetMaxRuneSlot(int level) const;
    // The index of that row, or -1 below the first row.
    int GetSlotRow(int level) const;
    // The largest Value of the slot table (how many slots the rune tab shows).
    int GetSlotCount() const;
    // The slot background cell and icon tint of a rarity; empty cell / white (logged) when the table has none.
    std::string GetBgRune(ItemRarity rarity) const;
    glm::vec4 GetIconColorRune(ItemRarity rarity) const;
    // Every definition of the rarity, in table order.
    std::vector<const RuneData*> GetRuneDatas(ItemRarity rarity) const;

    // Reads and checks a table from JSON text: a bad definition (no or a repeated ID, an unknown kind,
    // rarity, property or skill, a payload of the other kind, a bad value text or level), a slot table that
    // is empty, starts above level 1, or does not rise by one slot a row, and bad rarity maps are logged
    // with their place and give null.
    static std::shared_ptr<RuneDataSO> FromText(std::string_view text, std::string_view what = "runes.json");
    // Loads data asset `name` (data/runes.json by default) with FromText.
    static std::shared_ptr<RuneDataSO> Load(std::string_view name = ASSET_NAME);
    // Installs data/runes.json when no table is installed yet; whether a table is installed now.
    static bool Install();
};

}  // namespace Vantor::Rune
