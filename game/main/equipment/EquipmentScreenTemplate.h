#pragma once
// EquipmentScreenTemplate: builds the equipment screen in code: its own canvas with the slots and show
// toggles around the hero preview, the totals, the info and merge buttons, the inventory grid and the two
// popups (hidden), and the hero preview rig. The screen opens on its own (OpenPanel) or from the tab bar.
#include "engine/core/Runtime.h"
#include "game/main/equipment/UIEquipmentController.h"

namespace Vantor::Equipment {

class EquipmentScreenTemplate {
public:
    // The item types that have a slot and a show toggle on the screen, in layout order.
    static const std::vector<Inventory::Enums::ItemType>& SlotTypes();
    // Makes the screen in the runtime's scene and returns its controller.
    static UIEquipmentController* Create(Engine::Runtime& runtime);
    // Background colour of each rarity: grey, green, blue, purple, red, gold.
    static glm::vec4 RarityColor(Inventory::Enums::ItemRarity rarity);
    // Builds the screen on `root` (the screen template's build).
    static void Build(Engine::Node& root);
    // Makes one item slot widget under `parent`.
    // Makes the inventory grid (rows of five item slots named "Cell0".."Cell4") under `parent`.
    static UIEquipmentInventory* CreateInventory(Engine::Node& parent, glm::vec2 size, glm::vec2 position);
    static UIItemEquipmentControl* CreateSlot(Engine::Node& parent, const std::string& name, glm::vec2 position,
                                              float size = 80.0f);
    // Makes the item detail popup (hidden) under `parent`.
    static UIItemDetail* CreateItemDetail(Engine::Node& parent);
    // Makes the stats popup (hidden) under `parent`.
    static UIPropertiesDetail* CreatePropertiesDetail(Engine::Node& parent);
};

}  // namespace Vantor::Equipment
