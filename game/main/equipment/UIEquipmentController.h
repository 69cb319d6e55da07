#pragma once
// UIEquipmentController: the player's equipment. Its static side is the state kept in the backend records
// (equipped items, inventory, which item types are drawn on the hero) with the summed stats of the equipped
// items that the hero adds at match start, the grants and the random rolls. As a screen (an in-scene panel)
// it shows the hero wearing the items, a slot and a show toggle per type, the attack and health totals, the
// stats popup, the sorted inventory grid and the item detail for equipping, and runs its tutorial steps.
// Set the screen's fields in the scene's builder, before the creation step. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/ui/UIPanelController.h"
#include "game/inventory/data/Item.h"
#include "game/inventory/data/Property.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/inventory/enums/ItemType.h"
#include "game/main/equipment/UIEquipmentInventory.h"
#include "game/main/equipment/UIItemDetail.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/equipment/UIPropertiesDetail.h"
#include "platform/rig/CharacterRig.h"

namespace Vantor::Equipment {

class UIEquipmentController : public Core::UI::UIPanelController<UIEquipmentController> {
public:
    static constexpr const char* KEY_EQUIPMENT_ITEMS = "EQUIPMENT_ITEMS";
    static constexpr const char* KEY_INVENTORY_ITEMS = "INVENTORY_ITEMS";
    static constexpr const char* KEY_SHOW_EQUIPMENT_ITEMS = "SHOW_EQUIPMENT_ITEMS";
    static constexpr const char* KEY_CHARACTER_4D = "CHARACTER_4D";

    using Item = Inventory::Data::Item;
    using Property = Inventory::Data::Property;
    using ItemRarity = Inventory::Enums::ItemRarity;
    using ItemType = Inventory::Enums::ItemType;
    // Chance weights per rarity in their authored order.
    using DropRates = std::vector<std::pair<ItemRarity, float>>;
    // How many distinct definitions to grant per rarity, in order.
    using ItemMysteries = std::vector<std::pair<ItemRarity, int>>;

    static inline std::vector<Item> EquipmentItems;       // equipped, in order of equipping
    static inline std::vector<Item> InventoryItems;       // owned and not equipped, in order of gain
    static inline std::vector<Property> EquipmentProperties;  // the equipped items' totals
    static inline std::map<ItemType, bool> ShowEquipmentItems;  // a type without an entry is drawn

    // Loads the three records of the logged-in player from the backend manager's cache, once per login. A
    // player without an equipment record gets the catalogue's starting items, saved at once.
    static void InitState();
    // The properties of all lists merged per PropertyId and percentage flag, as copies, in order of first
    // appearance: a flat and a percentage line of one stat stay two entries.
    static std::vector<Property> SumProperties(const std::vector<std::vector<Property>>& listProperties);
    // Dresses a rig: the stored appearance text, then every equipped item whose type is shown.
    static void LoadEquipmentItems(Platform::Rig::CharacterRig& character);
    // Whether equipped items of the type are drawn on the hero.
    static bool IsShown(ItemType type);
    // The stored items whose definition the catalogue knows; the others are logged (naming the record `key`)
    // and left out.
    static std::vector<Item> KnownItems(std::vector<Item> items, const char* key);
    // The show flags of a "SHOW_EQUIPMENT_ITEMS" value: an object of item type names to booleans; other
    // entries are logged and skipped, a value that is no object gives none.
    static std::map<ItemType, bool> ReadShowFlags(const Engine::Json::Value& flags);

    // The catalogue's definitions of the rarity, in catalogue order.
    static std::vector<const Inventory::Data::ItemParams*> DefinitionsOf(ItemRarity rarity);
    // Appends to the inventory, saves it, feeds the missions and raises the new-equipment dot.
    static void GainInventoryItems(const std::vector<Item>& items);
    // Whether the rates can give an item on every draw: finite, none negative, a positive total, and every
    // rarity with a positive rate has a definition in the catalogue. Checked before anything is paid.
    static bool IsValidDropRates(const DropRates& dropRates);
    // `quantity` items, each of a rarity drawn by weight and a definition picked uniformly among that
    // rarity's; rates that are not valid are refused (logged) and give nothing.
    static std::vector<Item> AddRandomInventoryItems(int quantity, const DropRates& dropRates);
    // For each rarity, up to its count distinct definitions of that rarity, one new item each.
    static std::vector<Item> AddRandomInventoryItems(const ItemMysteries& itemMysteries);
    // Removes the items (by unique id) from the inventory and saves it.
    static void DestroyInventoryItems(const std::vector<Item>& items);

    // Wears the item in place of the worn one of its type, which goes back to the inventory; unequipping
    // moves it to the end of the inventory. Both records change in one backend write.
    static void Equip(const Item& item);
    static void UnEquip(const Item& item);
    // Sets whether equipped items of the type are drawn on the hero and saves the flags.
    static void SetShowEquipmentItems(ItemType type, bool isShown);

    // Rebuilds EquipmentProperties from the equipped items and feeds the missions and the rarity statistic.
    static void UpdateEquippedItemsEffects();

    // --- the screen
    Engine::Ref<Platform::Rig::CharacterRig> Character;
    std::map<ItemType, Engine::Ref<UIItemEquipmentControl>> Slots;
    std::map<ItemType, Engine::Ref<Engine::Toggle>> TglShows;
    Engine::Ref<Engine::Node> SlotsContainer;
    Engine::Ref<UIEquipmentInventory> UiInventory;
    Engine::Ref<Engine::Text> TxtName;
    Engine::Ref<Engine::Text> TxtAttack;
    Engine::Ref<Engine::Text> TxtHp;
    Engine::Ref<Engine::Button> BtnOpenPropertiesDetail;
    Engine::Ref<Engine::Button> BtnMerge;
    Engine::Ref<UIItemDetail> UiItemDetail;
    Engine::Ref<UIPropertiesDetail> UiPropertiesDetail;

    // The inventory ordered by rarity (highest first) then name, padded with empty cells to the
    // catalogue's DefaultItemSlot.
    static std::vector<std::optional<Item>> SortedInventory();
    // Shows the inventory grid.
    void LoadInventoryItems();
    // Dresses the preview, fills the slots, rebuilds the totals and shows attack and health.
    void LoadEquipmentItems();
    void ClosePanel() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void SetUp() override;

private:
    void OnSlotClicked(UIItemEquipmentControl& slot);
    void OnInventoryClicked(UIItemEquipmentControl& cell);
    Engine::Routine Tutorial();
    bool IsDetailOpen() const;
    bool IsStatsOpen() const;

    bool _closeTutorialOnClose = false;

    static std::string ItemsText(const std::vector<Item>& items);
    static void SaveEquipmentItems();
    static void SaveInventoryItems();
    static void SaveShowEquipmentItems();
    static void SaveEquipmentAndInventory();
    static bool RemoveByUniqueId(std::vector<Item>& items, const Item& item);
};

}  // namespace Vantor::Equipment
