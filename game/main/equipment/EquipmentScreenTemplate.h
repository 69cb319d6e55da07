#pragma once
// EquipmentScreenTemplate: builds the equipment screen in code: its own canvas with the slots and show
// toggles around the hero preview, the totals, the info and merge buttons, the inventory grid and the two
// popups (hidden), and the hero preview rig. The screen opens on its own (OpenPanel) or from the tab bar.
#include <glm/vec2.hpp>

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
    // Where the screen's pieces sit: the whole window (the screen on its own) or the space between the hub's
    // bars (its Gear tab), where the slots stand two abreast on each side and the grid's cells are smaller,
    // so four rows of the inventory stay in view.
    struct Layout {
        float SlotSize = 80.0f;
        float SlotStep = 85.0f;     // between the rows of slots, and between their columns
        int SlotColumns = 1;        // columns of slots on each side of the hero
        float OuterSlotX = 215.0f;  // distance of the outer column from the middle
        float FirstRowY = 355.0f;   // the height of the first row of slots on the screen
        glm::vec2 ToggleAt{58, 24};  // a show toggle from its slot's centre, on the left (mirrored on the right)
        glm::vec2 SlotsArea{540, 680};  // the slots' rectangle, centred at SlotsCenter
        glm::vec2 SlotsCenter{0, 60};
        glm::vec2 AttackAt{-120, -215};
        glm::vec2 HpAt{40, -215};
        glm::vec2 InfoAt{170, -215};
        float TotalsWidth = 150.0f;
        glm::vec2 GridSize{500, 330};
        glm::vec2 GridCenter{0, -405};
        float GridRow = 100.0f;  // the grid's row height and cell spacing
    };
    static Layout TabLayout();

    // Builds the screen on `root` (the screen template's build), laid out for the whole window.
    static void Build(Engine::Node& root);
    static void Build(Engine::Node& root, const Layout& layout);
    // Makes the inventory grid (rows of five item slots named "Cell0".."Cell4", `row` canvas units apart
    // each way) under `parent`.
    static UIEquipmentInventory* CreateInventory(Engine::Node& parent, glm::vec2 size, glm::vec2 position,
                                                 float row = 100.0f);
    // Makes one item slot widget under `parent`.
    static UIItemEquipmentControl* CreateSlot(Engine::Node& parent, const std::string& name, glm::vec2 position,
                                              float size = 80.0f);
    // Makes the item detail popup (hidden) under `parent`.
    static UIItemDetail* CreateItemDetail(Engine::Node& parent);
    // Makes the stats popup (hidden) under `parent`.
    static UIPropertiesDetail* CreatePropertiesDetail(Engine::Node& parent);
};

}  // namespace Vantor::Equipment
