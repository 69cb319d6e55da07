/*
 * Builds the pack panels and the column of pack buttons from the pack table. CreateControl first
 * registers one panel builder per pack, then makes one button per pack; a click later finds the
 * panel by its name and has BuildPanel run. BuildPanel only creates the nodes and fills the fields
 * of UIPackage; the price text and the slot contents are set when that behaviour starts.
 */
#include "game/main/package/PackageTemplates.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/hub/HubLayout.h"

namespace Vantor::Shop {

using Equipment::EquipmentScreenTemplate;

namespace {

template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

// What the panel lists of an entry that has no slot: "1000 Gold", "No ads".
std::string EntryText(const StandIn::ItemShopInfo& info) {
    // Equipment falls to the default and gives an empty text, which BuildPanel leaves out of the
    // list because those entries are shown in slots.
    switch (info.TypeItemSell) {
        case StandIn::TypeItemSell::Gold: return fmt::format("{} Gold", info.QuantitySell);
        case StandIn::TypeItemSell::Diamond: return fmt::format("{} Diamonds", info.QuantitySell);
        case StandIn::TypeItemSell::Energy: return fmt::format("{} Energy", info.QuantitySell);
        case StandIn::TypeItemSell::Rune: return "Rune";
        case StandIn::TypeItemSell::NoAds: return "No ads";
        default: return {};
    }
}

}  // namespace

std::shared_ptr<const PackShopDataSO> PackageTemplates::Packs() { return Engine::Assets::Load<PackShopDataSO>(DATA_FILE); }

void PackageTemplates::BuildPanel(Engine::Node& root, const PackShopData& data) {
    root.AddBehaviour<Engine::Canvas>()->SortOrder = Main::HubLayout::SETTING_SORT_ORDER;
    Engine::Node* shade = Engine::Ui::CreateRect(root, "Panel", Engine::Canvas::REFERENCE_RESOLUTION);
    Engine::Ui::CreateBlocker(*shade, "Blocker");
    Engine::Image* back = Engine::Ui::CreateImage(*shade, "Back", {460, 620}, {0, 0}, {0.12f, 0.1f, 0.18f, 0.98f});
    Engine::Node& p = back->GetNode();
    auto* panel = root.AddBehaviour<UIPackage>();
    // Set here so that UIPackage::Start finds the pack and fills the price and the slots.
    panel->PackShopData = data;
    Engine::Ui::CreateText(p, "TxtTitle", data.Id, 28, {360, 44}, {0, 270});
    panel->BtnCloses = {RefOf(Engine::Ui::CreateButton(p, "BtnClose", "X", {50, 50}, {200, 280}))};
    std::string lines;
    for (const auto& info : data.Infos) {
        const std::string text = EntryText(info);
        // The line break goes before each text but the first, so a skipped entry leaves no blank
        // line: 1000 gold, an item and no ads give the two lines "1000 Gold" and "No ads".
        if (!text.empty()) lines += (lines.empty() ? "" : "\n") + text;
    }
    Engine::Ui::CreateText(p, "TxtEntries", lines, 24, {400, 160}, {0, 150});
    // The slots sit 120 apart around the middle: x is -120, 0 and 120 for i = 0, 1 and 2.
    for (int i = 0; i < PANEL_SLOTS; ++i)
        panel->UiItemEquipmentControls.push_back(
            RefOf(EquipmentScreenTemplate::CreateSlot(p, "Slot" + std::to_string(i), {-120.0f + 120.0f * float(i), 0}, 96)));
    panel->ImgPrice = RefOf(Engine::Ui::CreateImage(p, "ImgPrice", {36, 36}, {-120, -200}, {0.95f, 0.8f, 0.25f, 1}));
    panel->TxtPrice = RefOf(Engine::Ui::CreateText(p, "TxtPrice", "", 26, {200, 40}, {0, -200}));
    panel->BtnBuy = RefOf(Engine::Ui::CreateButton(p, "BtnBuy", "Buy", {200, 64}, {0, -265}));
    panel->UiItemDetail = RefOf(EquipmentScreenTemplate::CreateItemDetail(p));
}

bool PackageTemplates::Register(std::shared_ptr<const PackShopDataSO> packs) {
    if (!packs) packs = Packs();
    if (!packs) return false;
    // Each builder holds its own copy of the pack, so it still works after the table has been
    // released.
    for (const PackShopData& data : packs->PackShopDatas)
        Core::UI::PanelTemplates::Register(data.NameResourcePanle,
                                           {data.NameResourcePanle, [data](Engine::Node& root) { BuildPanel(root, data); }});
    return true;
}

UIPackageControl* PackageTemplates::CreateControl(Engine::Node& parent, glm::vec2 position,
                                                 std::shared_ptr<const PackShopDataSO> packs) {
    if (!packs) packs = Packs();
    if (!packs) return nullptr;
    // OpenPackage finds a panel by name at the click, so the templates have to be registered by
    // then.
    Register(packs);
    Engine::Node* node = Engine::Ui::CreateRect(parent, "UIPackageControl", {120, 60}, position);
    auto* control = node->AddBehaviour<UIPackageControl>();
    float y = 0.0f;
    for (const PackShopData& data : packs->PackShopDatas) {
        Engine::Button* button = Engine::Ui::CreateButton(*node, "BtnPack" + data.Id, data.Id, {120, 56}, {0, y});
        control->BtnDatas.emplace_back(RefOf(button), data);
        // After the loop y is one step below the last button and places the error line: two packs
        // give buttons at 0 and -64 and the line at -128.
        y -= 64.0f;
    }
    // The error line runs across the screen under the buttons.
    Engine::Text* error = Engine::Ui::CreateText(*node, "TxtError", "", 20, {440, 32}, {-position.x, y});
    // Starts transparent; UIPackageControl::ShowError raises the alpha to 1 and fades it back to
    // 0.
    error->Color.a = 0.0f;
    error->RaycastTarget = false;
    control->TxtError = RefOf(error);
    return control;
}

}  // namespace Vantor::Shop
