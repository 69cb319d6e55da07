/*
 * Builds the node tree of the shop screen and stores its widgets in the fields of one
 * UIShopController. BuildScreen does this in one pass: it places the chest and energy cells
 * itself, and for gold, diamonds and random items it leaves factories and containers that the
 * controller fills later in SetUp. The row capacities are counted here from the same table the
 * controller reads, so both sides must see the same offers. Every offer cell goes through
 * FillCell, whether it is placed, made by a factory or copied into the confirm popup. Register
 * only stores a lambda, so nothing is built until the template is run.
 */
#include "game/main/shop/ShopScreenTemplate.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/reward/RewardVfxTemplates.h"
#include "game/main/shop/UIShopController.h"

namespace Vantor::Shop {

namespace {

// The bought overlay and the confirm popup's container use this size too, so both match a cell
// exactly.
constexpr glm::vec2 CELL{140, 130};
// Three cells of 140 with two gaps of 14 take 448 of the row's 500 units; a fourth would need 602.
constexpr int CELLS_PER_ROW = 3;

// Deduces T from the pointer, so the raw pointers the UI factory returns can be wrapped without
// spelling out each type.
template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

// A row of cells laid out side by side.
Engine::Node* CreateRow(Engine::Node& parent, const std::string& name, float y) {
    Engine::Node* row = Engine::Ui::CreateRect(parent, name, {500, CELL.y}, {0, y});
    auto* layout = row->AddBehaviour<Engine::HorizontalLayoutGroup>();
    layout->Spacing = 14;
    layout->Alignment = Engine::UiLayoutAlign::Center;
    return row;
}

// Fills a cell made on a button node: its look (`body`), price, best marker and bought overlay on top.
template <typename T>
T* FillCell(Engine::Button& button, bool withInfo, const std::function<void(T&, Engine::Node&)>& body) {
    Engine::Node& node = button.GetNode();
    auto* cell = node.AddBehaviour<T>();
    // HookClick does nothing while this is null, so it has to be set before the cell's Start at
    // the latest.
    cell->BtnClick = RefOf(&button);
    // Runs before the price, marker and overlay are created, so that the icon or slot comes before
    // them among the node's children.
    body(*cell, node);
    cell->TxtPrice = RefOf(Engine::Ui::CreateText(node, "TxtPrice", "", 20, {140, 26}, {0, -60}));
    Engine::Image* best = Engine::Ui::CreateImage(node, "ImgBest", {34, 34}, {-54, 54}, {1, 1, 1, 1}, UIItemShop::ICON_ATLAS);
    best->Cell = "star";
    // Keeps the star from taking taps meant for the cell's button.
    best->RaycastTarget = false;
    cell->ImgBest = RefOf(&best->GetNode());
    // Hidden until SetUp reads IsBest from the offer.
    best->GetNode().SetActive(false);
    // Without the info button BtnInfo stays null, and the cell's Start skips hooking it.
    if (withInfo) cell->BtnInfo = RefOf(Engine::Ui::CreateButton(node, "BtnInfo", "i", {34, 34}, {54, 54}));
    // Black at 0.65 alpha dims the whole cell but leaves the offer readable underneath.
    Engine::Image* bought = Engine::Ui::CreateImage(node, "ObjBought", CELL, {0, 0}, {0, 0, 0, 0.65f});
    Engine::Ui::CreateText(bought->GetNode(), "TxtBought", "Bought", 24, {140, 30});
    cell->ObjBought = RefOf(&bought->GetNode());
    // SetBought switches this on and off; a new cell starts as not bought.
    bought->GetNode().SetActive(false);
    return cell;
}

UIItemShop* MakeCell(Engine::Node& parent, const std::string& name, bool withInfo) {
    // The button gets no label, because the children added by FillCell are its whole look.
    Engine::Button* button = Engine::Ui::CreateButton(parent, name, "", CELL);
    return FillCell<UIItemShop>(*button, withInfo, [](UIItemShop& cell, Engine::Node& node) {
        Engine::Image* icon = Engine::Ui::CreateImage(node, "ImgIcon", {84, 84}, {0, 18});
        icon->RaycastTarget = false;
        cell.ImgIcon = RefOf(icon);
        cell.TxtQuantity = RefOf(Engine::Ui::CreateText(node, "TxtQuantity", "", 20, {140, 26}, {0, -36}));
    });
}

// This cell has no ImgIcon and no TxtQuantity; SetUp skips both when null, and the slot shows the
// item instead.
UIItemEquipmentShop* MakeEquipmentCell(Engine::Node& parent) {
    Engine::Button* button = Engine::Ui::CreateButton(parent, "RandomItem", "", CELL);
    return FillCell<UIItemEquipmentShop>(*button, false, [](UIItemEquipmentShop& cell, Engine::Node& node) {
        auto* slot = Equipment::EquipmentScreenTemplate::CreateSlot(node, "ItemSlot", {0, 18}, 84);
        // The slot brings its own button; switching it off leaves the cell's button as the one
        // that reacts to a tap.
        if (slot->BtnClick) slot->BtnClick->Interactable = false;
        cell.UiItemEquipmentControl = RefOf(slot);
    });
}

void BuildScreen(Engine::Node& root, const std::shared_ptr<const ShopDataSO>& data) {
    // Missing icons are only logged: the screen is still built and its offers still work.
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Shop icons unavailable: no icons atlas");
    // SimulatedStore puts its modal on a canvas of order 100, above this one.
    root.AddBehaviour<Engine::Canvas>()->SortOrder = 10;
    Engine::Image* panelImage = Engine::Ui::CreateImage(root, "Panel", {540, 960}, {0, 0}, {0.12f, 0.13f, 0.18f, 1});
    Engine::Node& panel = panelImage->GetNode();
    auto* shop = root.AddBehaviour<UIShopController>();
    // With a null table no cell is placed and no rows are made below, and the controller's Awake
    // tries the load once more.
    shop->Data = data;
    // Laid out in the space the hub leaves between its top bar and tab bar.
    shop->BtnClosePanels.push_back(RefOf(Engine::Ui::CreateButton(panel, "BtnCloseShop", "X", {50, 50}, {235, 285})));

    // Chests and energy: the placed cells, in table order.
    Engine::Node* placed = CreateRow(panel, "Chests", 250);
    if (data) {
        for (const ItemShopData& offer : data->ItemShopsData) {
            const TypeItemSell kind = offer.Info.TypeItemSell;
            // The other kinds are skipped here because they get rows of their own below.
            if (kind != TypeItemSell::ChestEquipment && kind != TypeItemSell::Energy) continue;
            // Only chests get the info button, matching HookCell, which sets OnClickInfo for
            // chests alone.
            UIItemShop* cell = MakeCell(*placed, "Offer_" + offer.Id, kind == TypeItemSell::ChestEquipment);
            // Storing the offer is enough: the cell's Start passes it to SetUp on the first frame.
            cell->ItemData = offer;
            // Placed cells enter the list before the currency and random ones, so the tutorial's
            // index 1 means the second chest or energy offer of the table.
            shop->UiItemShops.emplace_back(cell);
        }
    }
    // Gold and diamonds: rows of three cells, as many as the table has offers.
    auto rows = [&](TypeItemSell kind, const char* name, float y) {
        std::vector<UIShopController::CellContainer> containers;
        const int count = data ? int(data->GetItemShopsData(kind).size()) : 0;
        // Seven offers give capacities 3, 3 and 1 at y, y - 140 and y - 280; no offers give no
        // rows. The capacities add up to the count, so MakeCurrencyCells does not run out of
        // offers.
        for (int made = 0, r = 0; made < count; made += CELLS_PER_ROW, ++r)
            containers.push_back({RefOf(CreateRow(panel, name + std::to_string(r), y - 140.0f * float(r))),
                                  std::min(CELLS_PER_ROW, count - made)});
        return containers;
    };
    // The factories capture nothing, so they stay valid after this function returns.
    shop->PrefabUIItemGold = [](Engine::Node& parent) { return MakeCell(parent, "Offer_Gold", false); };
    shop->PrefabUIItemDiamond = [](Engine::Node& parent) { return MakeCell(parent, "Offer_Diamond", false); };
    shop->UiItemsGoldContainer = rows(TypeItemSell::Gold, "Gold", 112);
    shop->UiItemsDiamondContainer = rows(TypeItemSell::Diamond, "Diamond", -26);
    shop->PrefabUIItemEquipment = MakeEquipmentCell;
    shop->UiItemShopRandomContainer = RefOf(CreateRow(panel, "RandomItems", -164));

    Engine::Text* error = Engine::Ui::CreateText(panel, "TxtError", "", 22, {500, 30}, {0, -250});
    // Alpha 0 hides the line; ShowError raises it to 1 and fades it back.
    error->Color = {1.0f, 0.35f, 0.3f, 0.0f};
    shop->TxtError = RefOf(error);
    shop->UiVfxOpenChestContainer = RefOf(Engine::Ui::CreateRect(panel, "VfxOpenChest", {540, 960}));
    shop->PrefabUIVfxOpenChest = RewardVfxTemplates::Chest();
    shop->UiVfxCoin = RewardVfxTemplates::Coin();
    shop->PrefabUIItemEquipmentControl = RewardVfxTemplates::ItemSlot();

    // The confirm popup.
    Engine::Node* confirmNode = Engine::Ui::CreateRect(panel, "UIConfirmBuy", {540, 960});
    // Comes before the panel among the children, so it covers the shop behind without covering the
    // popup's own buttons.
    Engine::Ui::CreateBlocker(*confirmNode, "Blocker");
    Engine::Image* confirmPanel = Engine::Ui::CreateImage(*confirmNode, "ConfirmPanel", {420, 380}, {0, 0}, {0.08f, 0.08f, 0.12f, 0.98f});
    Engine::Node& c = confirmPanel->GetNode();
    // Sits on the outer node rather than the panel, because Open and Close switch the behaviour's
    // own node and the blocker must go with it.
    auto* confirm = confirmNode->AddBehaviour<UIConfirmBuy>();
    confirm->Panel = RefOf(&c);
    confirm->Container = RefOf(Engine::Ui::CreateRect(c, "Container", CELL, {0, 60}));
    // The copy never needs the info button, so withInfo is false even when the offer is a chest.
    confirm->PrefabCell = [](Engine::Node& parent) { return MakeCell(parent, "Copy", false); };
    confirm->BtnConfirm = RefOf(Engine::Ui::CreateButton(c, "BtnConfirm", "OK", {150, 60}, {-90, -130}));
    confirm->BtnCancel = RefOf(Engine::Ui::CreateButton(c, "BtnCancel", "Cancel", {150, 60}, {90, -130}));
    confirm->BtnClose = RefOf(Engine::Ui::CreateButton(c, "BtnCloseConfirm", "X", {50, 50}, {180, 160}));
    shop->UiConfirmBuy = RefOf(confirm);
    confirmNode->SetActive(false);

    // The chest rates popup: one row per rarity at most.
    Engine::Node* ratesNode = Engine::Ui::CreateRect(panel, "UIChestDropRates", {540, 960});
    Engine::Ui::CreateBlocker(*ratesNode, "Blocker");
    Engine::Image* ratesPanel = Engine::Ui::CreateImage(*ratesNode, "RatesPanel", {360, 420}, {0, 0}, {0.08f, 0.08f, 0.12f, 0.98f});
    auto* rates = ratesNode->AddBehaviour<UIChestDropRates>();
    // The row index is cast to the rarity for its name, while the popup puts the i-th rate in row
    // i. A chest's rates must therefore follow the order of the enum. Rows start at y 140 and go
    // down by 52: 140, 88, 36.
    for (size_t r = 0; r < Inventory::Enums::Count<Inventory::Enums::ItemRarity>(); ++r) {
        Engine::Node* row = Engine::Ui::CreateRect(ratesPanel->GetNode(), "Row" + std::to_string(r), {320, 50},
                                                   {0, 140 - 52.0f * float(r)});
        Engine::Ui::CreateText(*row, "TxtRarity", Inventory::Enums::Name(static_cast<Inventory::Enums::ItemRarity>(r)), 22,
                               {160, 40}, {-70, 0});
        rates->Rows.push_back(RefOf(row));
        rates->Labels.push_back(RefOf(Engine::Ui::CreateText(*row, "TxtRate" + std::to_string(r), "", 22, {120, 40}, {90, 0})));
    }
    rates->BtnCloses.push_back(RefOf(Engine::Ui::CreateButton(ratesPanel->GetNode(), "BtnCloseRates", "X", {50, 50}, {150, 180})));
    shop->UiChestDropRates = RefOf(rates);
    ratesNode->SetActive(false);

    // The item popup of the random offers.
    shop->UiItemDetail = RefOf(Equipment::EquipmentScreenTemplate::CreateItemDetail(panel));
}

}  // namespace

UIItemShop* ShopScreenTemplate::CreateCell(Engine::Node& parent, const std::string& name, bool withInfo) {
    return MakeCell(parent, name, withInfo);
}

void ShopScreenTemplate::Build(Engine::Node& root, std::shared_ptr<const ShopDataSO> data) {
    // The load runs only for a null argument; if it yields null as well, BuildScreen goes on
    // without offers.
    BuildScreen(root, data ? data : Engine::Assets::Load<ShopDataSO>(ShopDataSO::ASSET_NAME));
}

void ShopScreenTemplate::Register(std::shared_ptr<const ShopDataSO> data) {
    // The lambda holds the table by shared pointer, so it lives as long as the registration. A
    // null pointer is kept as null.
    Core::UI::PanelTemplates::Register("UIShopController",
                                       {"UIShopController", [data](Engine::Node& root) { Build(root, data); }});
}

}  // namespace Vantor::Shop
