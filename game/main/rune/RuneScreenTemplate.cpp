/*
 * Builds the rune screen's node tree in code and wires its widgets into a UIRuneController.
 * Register hands the builder to the panel registry; the nodes are made when the builder runs. It
 * makes the icons and slot backgrounds available and installs the rune table first, because the
 * number of equip slots comes from that table. CreateSlot makes the rune widget used in the equip
 * rows, the inventory grid and the detail popup, so a change there shows in all three.
 */
#include "game/main/rune/RuneScreenTemplate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/monster/MonsterAtlas.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/main/base/InventoryGridTemplate.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/rune/RuneDataSO.h"

namespace Vantor::Rune {

namespace {

constexpr int CELLS_PER_ROW = 5;
constexpr float ROW = 100.0f;
constexpr int SLOTS_PER_ROW = 6;

template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

// The generated ui atlas (slot backgrounds) with the UI, once.
void RegisterUiAtlas() {
    // Looks up one known cell to learn whether the atlas is already registered, so building the
    // screen again does not load it a second time.
    Engine::Sprite probe;
    if (Engine::UiSprites::Resolve(RuneDataSO::BG_ATLAS, "slot_Common", probe)) return;
    auto path = Monster::MonsterAtlas::ArtDir() / (std::string(RuneDataSO::BG_ATLAS) + ".json");
    auto atlas = Engine::Atlas::Load(path.string());
    // A missing atlas is not fatal: the screen is still built, with plain slot backgrounds.
    if (!atlas) {
        Engine::Log::Warning("Rune slots show plain backgrounds: no {} atlas", RuneDataSO::BG_ATLAS);
        return;
    }
    Engine::UiSprites::RegisterAtlas(RuneDataSO::BG_ATLAS, std::make_shared<const Engine::Atlas>(std::move(*atlas)));
}

}  // namespace

// Bg, with Icon inside it, and Lock, with its padlock and level text, are separate children of the
// button's node, so the rune and the lock can be shown or hidden independently. Inner sizes follow
// from size: 80 gives a Bg of 76, an Icon of 62 and a padlock of 40.
UIRuneSlot* RuneScreenTemplate::CreateSlot(Engine::Node& parent, const std::string& name, glm::vec2 position,
                                           float size) {
    Engine::Button* button = Engine::Ui::CreateButton(parent, name, "", {size, size}, position);
    Engine::Node& node = button->GetNode();
    if (auto* back = node.GetBehaviour<Engine::Image>()) back->Color = {0.18f, 0.18f, 0.22f, 1};
    auto* slot = node.AddBehaviour<UIRuneSlot>();
    slot->BtnClick = RefOf(button);
    Engine::Image* bg = Engine::Ui::CreateImage(node, "Bg", {size - 4, size - 4});
    Engine::Image* icon = Engine::Ui::CreateImage(bg->GetNode(), "Icon", {size - 18, size - 18});
    // The images and the text laid over the button take no raycasts; otherwise they would catch
    // the clicks meant for it.
    bg->RaycastTarget = icon->RaycastTarget = false;
    slot->ImgBg = RefOf(bg);
    slot->ImgIcon = RefOf(icon);
    Engine::Image* lock = Engine::Ui::CreateImage(node, "Lock", {size - 4, size - 4}, {0, 0}, {0.05f, 0.05f, 0.07f, 0.85f});
    lock->RaycastTarget = false;
    Engine::Image* padlock = Engine::Ui::CreateImage(lock->GetNode(), "Padlock", {size / 2, size / 2}, {0, size / 10});
    padlock->Sprite = UIRuneSlot::ICON_ATLAS;
    padlock->Cell = "lock";
    padlock->RaycastTarget = false;
    Engine::Text* level = Engine::Ui::CreateText(lock->GetNode(), "TxtLevelRequired", "", size / 4, {size, size / 3},
                                                 {0, -size / 3});
    level->RaycastTarget = false;
    slot->ObjectLock = RefOf(&lock->GetNode());
    slot->TxtLevelRequired = RefOf(level);
    // Lock and Bg both start hidden, so a new widget looks empty and open until it is given a rune
    // or a lock.
    lock->GetNode().SetActive(false);
    bg->GetNode().SetActive(false);
    return slot;
}

// The returned prefab holds a name and a function. Nothing inside the function runs at
// registration, so the atlases and the table are loaded when the screen is built.
Engine::Prefab RuneScreenTemplate::Prefab() {
    return {"UIRuneController", [](Engine::Node& root) {
        if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Rune icons unavailable: no icons atlas");
        RegisterUiAtlas();
        // Must come before the slot count is read from Instance below.
        RuneDataSO::Install();
        root.AddBehaviour<Engine::Canvas>()->SortOrder = 10;
        // The space between the hub's top bar and tab bar.
        Engine::Node* panel = &Engine::Ui::CreateImage(root, "Panel", {540, 640}, {0, 10}, {0.12f, 0.14f, 0.2f, 1})->GetNode();
        UIRuneController* screen = root.AddBehaviour<UIRuneController>();
        screen->BtnClosePanels.push_back(RefOf(Engine::Ui::CreateButton(*panel, "BtnClose", "X", {60, 60}, {235, 285})));
        Engine::Ui::CreateText(*panel, "TxtTitle", "Runes", 32, {300, 50}, {0, 285});

        // The equip slots, in centred rows of six.
        const auto& table = RuneDataSO::Instance();
        // Without a table the screen has no equip slots, but the rest of it is still built.
        const int count = table ? table->GetSlotCount() : 0;
        // Slots stand 85 apart, so the first lies half of 85 left of the centre for every gap in
        // the row. Six slots run from -212.5 to 212.5, three from -85 to 85. A shorter second row
        // starts at the same left edge as the first.
        const float first = -42.5f * float(std::min(count, SLOTS_PER_ROW) - 1);
        Engine::Node* slots = Engine::Ui::CreateRect(*panel, "Slots", {540, 180}, {0, 160});
        for (int i = 0; i < count; ++i) {
            const float x = first + 85.0f * float(i % SLOTS_PER_ROW);
            // Slot 7 of a table with eight slots is the second in the second row: x is -212.5 + 85
            // = -127.5 and y is 40 - 90 = -50.
            const float y = 40.0f - 90.0f * float(i / SLOTS_PER_ROW);
            // The order matters: the controller shows equipped rune i in Slots[i] and works out
            // unlock levels from the same index.
            screen->Slots.push_back(RefOf(CreateSlot(*slots, "Slot" + std::to_string(i), {x, y})));
        }
        screen->BtnOpenPropertiesDetail = RefOf(Engine::Ui::CreateButton(*panel, "BtnInfo", "Stats", {120, 50}, {190, 40}));
        Engine::Text* error = Engine::Ui::CreateText(*panel, "TxtErrorEquip", "All rune slots are full", 22, {360, 36},
                                                     {-60, 40});
        error->Color = {1.0f, 0.35f, 0.3f, 1};
        // The label lies ready in the panel while invisible, since the controller sets its alpha
        // to 0, so it must not catch clicks.
        error->RaycastTarget = false;
        screen->TxtErrorEquip = RefOf(error);

        // The inventory grid: rows of five cells.
        auto* inventory = MainBase::CreateInventoryGrid<UIRuneInventory, UICellRuneInventory, UIRuneSlot>(
            *panel, {500, 320}, {0, -150}, CELLS_PER_ROW, ROW,
            [](Engine::Node& row, const std::string& name, glm::vec2 at) { return CreateSlot(row, name, at, 90); });
        screen->UiInventory = RefOf(inventory);

        // The rune detail popup.
        Engine::Image* detailNode = Engine::Ui::CreateImage(*panel, "UIRuneDetail", {500, 600}, {0, 0}, {0.1f, 0.1f, 0.14f, 0.97f});
        auto* detail = detailNode->GetNode().AddBehaviour<UIRuneDetail>();
        Engine::Node& d = detailNode->GetNode();
        Engine::Ui::CreateBlocker(d, "Blocker");
        detail->ImgBG = RefOf(detailNode);
        detail->ImgGlow = RefOf(Engine::Ui::CreateImage(d, "Glow", {120, 120}, {-150, 210}, {1, 1, 1, 0.35f}));
        detail->UiRuneSlot = RefOf(CreateSlot(d, "RuneLook", {-150, 210}, 100));
        detail->TxtName = RefOf(Engine::Ui::CreateText(d, "TxtName", "", 28, {260, 40}, {60, 230}));
        detail->TxtRarity = RefOf(Engine::Ui::CreateText(d, "TxtRarity", "", 22, {260, 34}, {60, 190}));
        // Two columns, 220 wide and centred at -115 and 115, leave a gap of 10 between them.
        detail->UIPropertiesContainer = {RefOf(Engine::Ui::CreateRect(d, "Column0", {220, 300}, {-115, -20})),
                                         RefOf(Engine::Ui::CreateRect(d, "Column1", {220, 300}, {115, -20}))};
        for (auto& column : detail->UIPropertiesContainer) column->AddBehaviour<Engine::VerticalLayoutGroup>();
        Engine::Node* cards = Engine::Ui::CreateRect(d, "SkillDetails", {480, 360}, {0, -40});
        cards->AddBehaviour<Engine::VerticalLayoutGroup>();
        detail->UiSkillDetailsContainer = RefOf(cards);
        // Cards are made on demand, as their number depends on the rune shown. The container's
        // layout group arranges them, hence the zero position.
        detail->PrefabUISkillDetail = [](Engine::Node& container) {
            return Skill::SkillPanelTemplates::BuildSkillCard(container, "SkillCard", {0, 0});
        };
        detail->ImgPrice = RefOf(Engine::Ui::CreateImage(d, "ImgPrice", {36, 36}, {-60, -255}));
        detail->TxtPrice = RefOf(Engine::Ui::CreateText(d, "TxtPrice", "", 24, {120, 36}, {20, -255}));
        // Equip and Unequip share the same place and size, and Buy overlaps them from x 30 to 90,
        // so these buttons are meant to be shown one at a time.
        detail->BtnEquip = RefOf(Engine::Ui::CreateButton(d, "BtnEquip", "Equip", {180, 60}, {0, -255}));
        detail->BtnUnEquip = RefOf(Engine::Ui::CreateButton(d, "BtnUnEquip", "Unequip", {180, 60}, {0, -255}));
        detail->BtnBuy = RefOf(Engine::Ui::CreateButton(d, "BtnBuy", "Buy", {180, 60}, {120, -255}));
        detail->BtnCloses = {RefOf(Engine::Ui::CreateButton(d, "BtnCloseDetail", "X", {50, 50}, {215, 265}))};
        screen->UiRuneDetail = RefOf(detail);
        // Hidden once it is fully built; the controller opens it when a rune is clicked.
        d.SetActive(false);

        // The stats popup.
        screen->UiPropertiesDetail = RefOf(Equipment::EquipmentScreenTemplate::CreatePropertiesDetail(*panel));
    }};
}

// The name is the key under which the screen is opened, so this must run before the first Open.
void RuneScreenTemplate::Register() { Core::UI::PanelTemplates::Register("UIRuneController", Prefab()); }

}  // namespace Vantor::Rune
