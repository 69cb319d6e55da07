/*
 * Builds the equipment screen's node tree and fills the references its controller works through.
 * Create runs Build inside Instantiate and then reads the controller back from the root. One Build
 * serves the whole window and the hub tab; the two differ only in the Layout passed in. CreateSlot
 * makes the slots around the hero, the grid's cells and the large item picture in the detail
 * popup. Clicks are not connected here, apart from handing each slot its button: the controller
 * adds its own listeners to the widgets stored in it.
 */
#include "game/main/equipment/EquipmentScreenTemplate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/base/InventoryGridTemplate.h"
#include "game/main/hub/HubLayout.h"

namespace Vantor::Equipment {

using Inventory::Enums::ItemRarity;
using Inventory::Enums::ItemType;

namespace {

// At the default step of 100 five cells fill the grid's width of 500; at the tab's step of 90 they
// take 450.
constexpr int CELLS_PER_ROW = 5;
constexpr float CELL_GAP = 10.0f;  // between two cells of the inventory grid

// Deduces the widget type from the pointer, so the assignments below need not spell out each Ref
// type.
template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

}  // namespace

glm::vec4 EquipmentScreenTemplate::RarityColor(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Common: return {0.55f, 0.55f, 0.58f, 1};
        case ItemRarity::Uncommon: return {0.30f, 0.68f, 0.33f, 1};
        case ItemRarity::Rare: return {0.26f, 0.47f, 0.85f, 1};
        case ItemRarity::Epic: return {0.60f, 0.33f, 0.82f, 1};
        case ItemRarity::Mythic: return {0.85f, 0.30f, 0.30f, 1};
        case ItemRarity::Legendary: return {0.93f, 0.72f, 0.20f, 1};
    }
    // Reached only by a value outside the six cases, which a cast from a number can produce.
    return {1, 1, 1, 1};
}

// The order is part of the layout: Build puts the first seven types on the left of the hero and
// the remaining six on the right. Moving or adding a type shifts the slots after it and can push
// one across to the other side. The list is made once, so the returned reference stays valid.
const std::vector<ItemType>& EquipmentScreenTemplate::SlotTypes() {
    static const std::vector<ItemType> types{ItemType::Helmet,  ItemType::Pauldrons, ItemType::Armor,
                                             ItemType::Vest,    ItemType::Bracers,   ItemType::Gloves,
                                             ItemType::Weapon,  ItemType::Shield,    ItemType::Belt,
                                             ItemType::Leggings, ItemType::Boots,    ItemType::Jewelry,
                                             ItemType::Backpack};
    return types;
}

// The button and the slot behaviour share one node. The looks of the slot (an item frame for each
// rarity, the empty look, the chosen mark) are stored as functions that build them under a given
// owner; none of them is built here.
UIItemEquipmentControl* EquipmentScreenTemplate::CreateSlot(Engine::Node& parent, const std::string& name,
                                                            glm::vec2 position, float size) {
    Engine::Button* button = Engine::Ui::CreateButton(parent, name, "", {size, size}, position);
    Engine::Node& node = button->GetNode();
    auto* slot = node.AddBehaviour<UIItemEquipmentControl>();
    slot->BtnClick = RefOf(button);
    // The cast counts on the rarities being numbered from 0 without gaps. Rarity and size are
    // captured by value because the stored functions outlive the loop.
    for (size_t r = 0; r < Inventory::Enums::Count<ItemRarity>(); ++r) {
        const auto rarity = static_cast<ItemRarity>(r);
        slot->UIItemEquipments[rarity] = [rarity, size](Engine::Node& owner) {
            Engine::Image* frame = Engine::Ui::CreateImage(owner, "Icon", {size - 6, size - 6}, {0, 0}, RarityColor(rarity));
            // The images lie over the slot's button. Taking no raycasts, they let a press through
            // to it; the item, type, empty and choose images do the same.
            frame->RaycastTarget = false;
            auto* icon = frame->GetNode().AddBehaviour<UIItemEquipment>();
            Engine::Image* item = Engine::Ui::CreateImage(frame->GetNode(), "Item", {size - 16, size - 16});
            // The type mark fills the lower right corner: in a slot of 58 it is about 19.3 wide
            // and centred 19.3 from the middle, so its outer edge falls at 29, the slot's own
            // edge.
            Engine::Image* type = Engine::Ui::CreateImage(frame->GetNode(), "Type", {size / 3, size / 3},
                                                          {size / 3, -size / 3});
            item->RaycastTarget = type->RaycastTarget = false;
            icon->ImgItemIcon = RefOf(item);
            icon->ImgTypeIcon = RefOf(type);
            return icon;
        };
    }
    slot->UIItemSlotEmpty = [size](Engine::Node& owner) {
        Engine::Image* empty = Engine::Ui::CreateImage(owner, "Empty", {size - 6, size - 6}, {0, 0}, {0.18f, 0.18f, 0.22f, 1});
        empty->RaycastTarget = false;
        return &empty->GetNode();
    };
    slot->UIItemSlotChoose = [size](Engine::Node& owner) {
        Engine::Image* mark = Engine::Ui::CreateImage(owner, "Choose", {size / 3, size / 3}, {-size / 3, size / 3},
                                                      {0.2f, 0.9f, 0.3f, 1});
        mark->RaycastTarget = false;
        return &mark->GetNode();
    };
    slot->SpriteItemMystery = "icon_mystery";
    slot->SpriteTypeMystery = "type_mystery";
    return slot;
}

// The row height is also the step between cells, so a cell is smaller than it by the gap: a row of
// 100 gives cells of 90, the tab's row of 90 gives cells of 80.
UIEquipmentInventory* EquipmentScreenTemplate::CreateInventory(Engine::Node& parent, glm::vec2 size, glm::vec2 position,
                                                               float row) {
    const float cell = row - CELL_GAP;
    return MainBase::CreateInventoryGrid<UIEquipmentInventory, UICellEquipmentInventory, UIItemEquipmentControl>(
        parent, size, position, CELLS_PER_ROW, row,
        [cell](Engine::Node& rowNode, const std::string& name, glm::vec2 at) { return CreateSlot(rowNode, name, at, cell); });
}

UIEquipmentController* EquipmentScreenTemplate::Create(Engine::Runtime& runtime) {
    Engine::Node* root = runtime.Instantiate("UIEquipmentController", [](Engine::Node& node) { Build(node); });
    return root->GetBehaviour<UIEquipmentController>();
}

EquipmentScreenTemplate::Layout EquipmentScreenTemplate::TabLayout() {
    // The grid takes the lower 360 of the space between the bars (four rows of 90), the slots four rows of two
    // on each side above it, with the totals under the hero between them.
    const float bottom = Main::HubLayout::SCREEN_CENTER.y - Main::HubLayout::SCREEN_SIZE.y / 2;
    // Fields not set below keep their whole-window defaults, so a field added to Layout has to be
    // considered here too.
    Layout layout;
    layout.SlotSize = 58.0f;
    layout.SlotStep = 64.0f;
    layout.SlotColumns = 2;
    // With the outer column at 236 the inner one stands at 236 - 64 = 172. The outer slots end at
    // 236 + 29 = 265, inside the area's half width of 270.
    layout.OuterSlotX = 236.0f;
    layout.FirstRowY = 298.0f;
    layout.ToggleAt = {16, 16};  // in the slot's upper inner corner, clear of the type mark
    // The area spans heights 50 to 330. The four rows stand at 298, 234, 170 and 106, so the slots
    // cover 77 to 327, and the totals, 40 high at 80, lie inside it as well.
    layout.SlotsArea = {540, 280};
    layout.SlotsCenter = {0, 190};
    layout.AttackAt = {-80, 80};
    layout.HpAt = {20, 80};
    layout.InfoAt = {105, 80};
    layout.TotalsWidth = 90.0f;
    layout.GridRow = 90.0f;
    layout.GridSize = {500, 4 * layout.GridRow};
    layout.GridCenter = {0, bottom + layout.GridSize.y / 2};
    return layout;
}

// The default member values of Layout are the whole-window arrangement.
void EquipmentScreenTemplate::Build(Engine::Node& root) { Build(root, Layout{}); }

void EquipmentScreenTemplate::Build(Engine::Node& root, const Layout& layout) {
    Engine::Runtime& runtime = root.GetRuntime();
    // A missing atlas costs only the icons; the screen is still built and usable.
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Item icons unavailable: no icons atlas");
    {
        root.AddBehaviour<Engine::Canvas>()->SortOrder = 10;
        Engine::Node* panel = Engine::Ui::CreateRect(root, "Panel", {540, 960});
        auto* screen = root.AddBehaviour<UIEquipmentController>();
        screen->Panel = RefOf(panel);
        screen->BtnClosePanels.push_back(RefOf(Engine::Ui::CreateButton(*panel, "BtnClose", "X", {60, 60}, {230, 440})));
        screen->TxtName = RefOf(Engine::Ui::CreateText(*panel, "TxtName", "", 28, {300, 50}, {0, 440}));

        // The preview stands in the middle of the upper half, with the slots on both sides.
        Engine::Node* rigNode = runtime.CreateNode("HeroPreview", &root);
        // The rig hangs on a plain node under the root, beside the panel and not inside it, so the
        // panel's layout does not move it.
        rigNode->LocalPosition = {0, 1.2f, 0};
        screen->Character = RefOf(rigNode->AddBehaviour<Platform::Rig::CharacterRig>());
        // The slots area reaches down over the totals and the info button: the tutorial's spotlight on it
        // leaves the button it points at pressable.
        Engine::Node* slots = Engine::Ui::CreateRect(*panel, "Slots", layout.SlotsArea, layout.SlotsCenter);
        screen->SlotsContainer = RefOf(slots);
        const auto& types = SlotTypes();
        // FirstRowY is measured on the screen but the slots are children of the slots area, so its
        // centre is taken off: 355 - 60 = 295 for the window, 298 - 190 = 108 for the tab.
        const float top = layout.FirstRowY - layout.SlotsCenter.y;
        // Keeps the remainder and the division below from dividing by zero.
        const int columns = std::max(1, layout.SlotColumns);
        for (size_t i = 0; i < types.size(); ++i) {
            // Row by row from the top, outer column first; the right side mirrors the left.
            const bool left = i < 7;
            // Each side counts from 0 again. On the tab, Leggings (i = 9) has index 2 on the
            // right: column 0, row 1, so x is 236 and y is 108 - 64 = 44.
            const int index = int(left ? i : i - 7);
            const float side = left ? -1.0f : 1.0f;
            const float x = side * (layout.OuterSlotX - float(index % columns) * layout.SlotStep);
            const float y = top - float(index / columns) * layout.SlotStep;
            const std::string name = Inventory::Enums::Name(types[i]);
            screen->Slots[types[i]] = RefOf(CreateSlot(*slots, "Slot" + name, {x, y}, layout.SlotSize));
            Engine::Toggle* toggle = Engine::Ui::CreateToggle(
                *slots, "Tgl" + name, {26, 26}, {x - side * layout.ToggleAt.x, y + layout.ToggleAt.y});
            // A type without a stored flag counts as shown, and SetUp corrects only the types that
            // have one, so the toggles must start on.
            toggle->SetIsOnWithoutNotify(true);
            screen->TglShows[types[i]] = RefOf(toggle);
        }
        const glm::vec2 totals{layout.TotalsWidth, 40};
        screen->TxtAttack = RefOf(Engine::Ui::CreateText(*panel, "TxtAttack", "0", 24, totals, layout.AttackAt));
        screen->TxtHp = RefOf(Engine::Ui::CreateText(*panel, "TxtHp", "0", 24, totals, layout.HpAt));
        screen->BtnOpenPropertiesDetail =
            RefOf(Engine::Ui::CreateButton(*panel, "BtnInfo", "i", {50, 50}, layout.InfoAt));
        screen->BtnMerge = RefOf(Engine::Ui::CreateButton(*panel, "BtnMerge", "Merge", {120, 50}, {200, 415}));

        // The inventory grid: rows of five cells.
        UIEquipmentInventory* inventory = CreateInventory(*panel, layout.GridSize, layout.GridCenter, layout.GridRow);
        screen->UiInventory = RefOf(inventory);

        screen->UiItemDetail = RefOf(CreateItemDetail(*panel));
        screen->UiPropertiesDetail = RefOf(CreatePropertiesDetail(*panel));
    }
}

// Equip and Unequip stand in the same spot, and the price and the Buy button overlap it. Whatever
// opens the popup must therefore leave only one of these sets visible.
UIItemDetail* EquipmentScreenTemplate::CreateItemDetail(Engine::Node& parent) {
    Engine::Image* detailNode = Engine::Ui::CreateImage(parent, "UIItemDetail", {460, 560}, {0, 40}, {0.1f, 0.1f, 0.14f, 0.97f});
    auto* detail = detailNode->GetNode().AddBehaviour<UIItemDetail>();
    Engine::Node& d = detailNode->GetNode();
    detail->ImgBG = RefOf(detailNode);
    detail->ImgGlow = RefOf(Engine::Ui::CreateImage(d, "Glow", {120, 120}, {-140, 180}, {1, 1, 1, 0.35f}));
    detail->UIItemEquipmentControlRef = RefOf(CreateSlot(d, "ItemLook", {-140, 180}, 100));
    detail->TxtName = RefOf(Engine::Ui::CreateText(d, "TxtName", "", 28, {260, 40}, {70, 210}));
    detail->TxtRarity = RefOf(Engine::Ui::CreateText(d, "TxtRarity", "", 22, {260, 34}, {70, 170}));
    detail->TxtDescription = RefOf(Engine::Ui::CreateText(d, "TxtDescription", "", 18, {420, 60}, {0, 90}));
    detail->UIPropertiesContainer = {RefOf(Engine::Ui::CreateRect(d, "Column0", {210, 200}, {-110, -40})),
                                     RefOf(Engine::Ui::CreateRect(d, "Column1", {210, 200}, {110, -40}))};
    // The vertical layout stacks whatever is added to a column, so property rows need no positions
    // of their own.
    for (auto& column : detail->UIPropertiesContainer) column->AddBehaviour<Engine::VerticalLayoutGroup>();
    detail->ImgPrice = RefOf(Engine::Ui::CreateImage(d, "ImgPrice", {36, 36}, {-60, -230}));
    detail->TxtPrice = RefOf(Engine::Ui::CreateText(d, "TxtPrice", "", 24, {120, 36}, {20, -230}));
    detail->BtnEquip = RefOf(Engine::Ui::CreateButton(d, "BtnEquip", "Equip", {180, 60}, {0, -230}));
    detail->BtnUnEquip = RefOf(Engine::Ui::CreateButton(d, "BtnUnEquip", "Unequip", {180, 60}, {0, -230}));
    detail->BtnBuy = RefOf(Engine::Ui::CreateButton(d, "BtnBuy", "Buy", {180, 60}, {120, -230}));
    detail->BtnCloses = {RefOf(Engine::Ui::CreateButton(d, "BtnCloseDetail", "X", {50, 50}, {200, 250}))};
    d.SetActive(false);
    return detail;
}

// With no item to describe, the columns take nearly the whole popup: 420 high around -20, they
// reach up to 190, below the close button, whose lower edge is at 205.
UIPropertiesDetail* EquipmentScreenTemplate::CreatePropertiesDetail(Engine::Node& parent) {
    Engine::Image* statsNode = Engine::Ui::CreateImage(parent, "UIPropertiesDetail", {460, 520}, {0, 40}, {0.1f, 0.1f, 0.14f, 0.97f});
    auto* stats = statsNode->GetNode().AddBehaviour<UIPropertiesDetail>();
    Engine::Node& s = statsNode->GetNode();
    stats->UIPropertiesContainer = {RefOf(Engine::Ui::CreateRect(s, "Column0", {210, 420}, {-110, -20})),
                                    RefOf(Engine::Ui::CreateRect(s, "Column1", {210, 420}, {110, -20}))};
    for (auto& column : stats->UIPropertiesContainer) column->AddBehaviour<Engine::VerticalLayoutGroup>();
    stats->BtnCloses = {RefOf(Engine::Ui::CreateButton(s, "BtnCloseStats", "X", {50, 50}, {200, 230}))};
    s.SetActive(false);
    return stats;
}

}  // namespace Vantor::Equipment
