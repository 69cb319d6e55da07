#pragma once
// UIRuneController: the player's runes. Its static side is the state kept in two backend records (the rune
// inventory and the equipped runes, in slot order), the summed stats of the equipped property runes that the
// hero adds at match start, the summed levels of the equipped skill runes, and the grants. As a screen (made
// on demand) it shows the equip slots, open by account level and locked beyond with the level that opens
// them, the unsorted inventory grid, the rune detail for equipping and unequipping and the stats popup.
// Set the screen's fields in the template, before the creation step. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/gameplay/skill/TypeSkill.h"
#include "game/inventory/data/Property.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/equipment/UIPropertiesDetail.h"
#include "game/main/rune/Rune.h"
#include "game/main/rune/UIRuneDetail.h"
#include "game/main/rune/UIRuneInventory.h"
#include "game/main/rune/UIRuneSlot.h"

namespace Vantor::Rune {

class UIRuneController : public Core::ResourcePanel::UIResourcePanelController<UIRuneController> {
public:
    static constexpr const char* KEY_INVENTORY_RUNES = "INVENTORY_RUNES";
    static constexpr const char* KEY_EQUIPMENT_RUNES = "EQUIPMENT_RUNES";
    static constexpr float ERROR_FADE_SECONDS = 10.0f;

    using Property = Inventory::Data::Property;
    using ItemRarity = Inventory::Enums::ItemRarity;
    // Chance weights per rarity in their authored order.
    using DropRates = std::vector<std::pair<ItemRarity, float>>;
    // How many distinct definitions to grant per rarity, in order.
    using RuneMysteries = std::vector<std::pair<ItemRarity, int>>;

    static inline std::vector<Vantor::Rune::Rune> InventoryRunes;  // owned and not equipped, in order of gain
    static inline std::vector<Vantor::Rune::Rune> EquipmentRunes;  // equipped, slot i holds element i
    static inline std::vector<Property> RunesProperties;           // the equipped property runes' totals
    static inline std::map<Skill::TypeSkill, int> RunesSkills;     // the equipped skill runes' levels summed

    // Loads both records of the logged-in player from the backend manager's cache (absent: empty) and
    // rebuilds the totals; once per login.
    static void Init();
    // Writes the equipped runes' record.
    static void SaveEquipmentRunes();

    // Appends the runes to the inventory, saves it, feeds the missions and raises the new-rune dot. The
    // entry point of every grant (shop, packs, reveals).
    static void GainInventoryItems(const std::vector<Vantor::Rune::Rune>& runes);
    // For each rarity, up to its count distinct definitions of that rarity, one new rune each; then granted.
    static std::vector<Vantor::Rune::Rune> AddRandomInventoryRunes(const RuneMysteries& runeMysteries);
    // `quantity` runes, each of a rarity drawn by weight and a definition picked uniformly among that
    // rarity's; rates that cannot give a rune on every draw are refused (logged) and give nothing.
    static std::vector<Vantor::Rune::Rune> AddRandomInventoryRunes(int quantity, const DropRates& dropRates);

    // Rune slots open at the player's account level.
    static int OpenSlotCount();
    // Puts an inventory rune into the next free slot; false (and nothing changes) when every open slot is
    // full or the rune is not in the inventory. Both records change in one backend write.
    static bool Equip(const Vantor::Rune::Rune& rune);
    // Takes an equipped rune back to the end of the inventory; the later equipped runes move up a slot.
    static void UnEquip(const Vantor::Rune::Rune& rune);
    // Rebuilds RunesProperties and RunesSkills from the equipped runes and updates the rarity statistic.
    static void UpdateEquippedRuneEffects();

    // The inventory in order of gain, padded with empty cells to the table's DefaultRuneSlot.
    static std::vector<std::optional<Vantor::Rune::Rune>> InventoryView();

    // --- the screen
    std::vector<Engine::Ref<UIRuneSlot>> Slots;
    Engine::Ref<UIRuneInventory> UiInventory;
    Engine::Ref<UIRuneDetail> UiRuneDetail;
    Engine::Ref<Equipment::UIPropertiesDetail> UiPropertiesDetail;
    Engine::Ref<Engine::Button> BtnOpenPropertiesDetail;
    Engine::Ref<Engine::Text> TxtErrorEquip;

    // Shows the inventory grid, then the equip slots with their locks, and rebuilds the totals.
    void SetUp() override;
    void LoadInventoryRunes();
    void LoadEquipmentRunes();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnSlotClicked(UIRuneSlot& slot);
    void OnInventoryClicked(UIRuneSlot& cell);
    void ShowErrorEquip();

    static void SaveInventoryRunes();
    static void SaveEquipmentAndInventory();
};

}  // namespace Vantor::Rune
