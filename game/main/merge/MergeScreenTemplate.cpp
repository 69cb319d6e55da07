/*
 * Builds the merge screen's widgets under a root node and stores them in the fields of a
 * UIMergeController added to that node. Register files the builder under the controller's name,
 * and the builder runs only when the template is used. UIMergeController::Awake hooks its
 * listeners to the widgets found in these fields, so they must be filled before it runs.
 */
#include "game/main/merge/MergeScreenTemplate.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/merge/UIMergeController.h"

namespace Vantor::Merge {

namespace {

using Equipment::EquipmentScreenTemplate;

template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

// A cost display: the currency's icon and its amount label.
Engine::Text* CreateCost(Engine::Node& parent, const std::string& name, const std::string& icon, glm::vec2 position) {
    Engine::Node* display = Engine::Ui::CreateRect(parent, name, {140, 44}, position);
    Engine::Image* image = Engine::Ui::CreateImage(*display, "Icon", {36, 36}, {-45, 0}, {1, 1, 1, 1}, "icons");
    image->Cell = icon;
    image->RaycastTarget = false;
    // The label has to stay a direct child of the display: the controller hides a zero cost, icon
    // included, through the label's parent.
    return Engine::Ui::CreateText(*display, "Txt" + name, "", 24, {90, 40}, {20, 0});
}

void Build(Engine::Node& root, const std::shared_ptr<const MergeDataSO>& data) {
    // A missing atlas is only warned about; the rest of the screen is still built.
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Merge icons unavailable: no icons atlas");
    root.AddBehaviour<Engine::Canvas>()->SortOrder = 10;
    Engine::Image* panelImage = Engine::Ui::CreateImage(root, "Panel", {540, 960}, {0, 0}, {0.12f, 0.13f, 0.18f, 1});
    Engine::Node& panel = panelImage->GetNode();
    auto* merge = root.AddBehaviour<UIMergeController>();
    merge->Data = data;
    // Laid out in the space the hub leaves between its top bar and tab bar.
    merge->BtnClosePanels.push_back(RefOf(Engine::Ui::CreateButton(panel, "BtnCloseMerge", "X", {50, 50}, {235, 285})));
    merge->BtnBack = RefOf(Engine::Ui::CreateButton(panel, "BtnBack", "Back", {100, 46}, {-210, 285}));

    // Centres the slots at x = -130, 0 and 130. Their number is also the number of items a merge
    // takes, because the controller compares its choice with Slots.size().
    for (int i = 0; i < MergeScreenTemplate::INPUT_SLOTS; ++i)
        merge->Slots.push_back(RefOf(EquipmentScreenTemplate::CreateSlot(panel, "Slot" + std::to_string(i),
                                                                        {-130.0f + 130.0f * float(i), 235}, 90)));
    merge->ImgCircle = RefOf(Engine::Ui::CreateSlider(panel, "ImgCircle", {300, 14}, {0, 178}));
    // The slider only displays progress: the controller animates its value, and the player must
    // not drag it.
    merge->ImgCircle->Interactable = false;
    merge->Result = RefOf(EquipmentScreenTemplate::CreateSlot(panel, "Result", {0, 115}, 90));
    merge->TxtGoldRequired = RefOf(CreateCost(panel, "GoldRequired", "resource_GOLD", {-150, 45}));
    merge->TxtDiamondRequired = RefOf(CreateCost(panel, "DiamondRequired", "resource_DIAMOND", {0, 45}));
    merge->TxtPercentSuccess = RefOf(Engine::Ui::CreateText(panel, "TxtPercentSuccess", "", 24, {140, 40}, {160, 45}));
    merge->BtnMerge = RefOf(Engine::Ui::CreateButton(panel, "BtnMerge", "Merge", {200, 56}, {0, -12}));
    merge->UiInventory = RefOf(EquipmentScreenTemplate::CreateInventory(panel, {500, 250}, {0, -175}));

    // The failure popup.
    Engine::Node* fail = Engine::Ui::CreateRect(panel, "ObjFail", {540, 960});
    Engine::Ui::CreateBlocker(*fail, "Blocker");
    Engine::Image* failPanel = Engine::Ui::CreateImage(*fail, "FailPanel", {380, 240}, {0, 0}, {0.25f, 0.08f, 0.08f, 0.98f});
    Engine::Ui::CreateText(failPanel->GetNode(), "TxtFail", "Merge failed", 30, {340, 50}, {0, 50});
    merge->BtnCloseFails = {RefOf(Engine::Ui::CreateButton(failPanel->GetNode(), "BtnCloseFail", "OK", {150, 56}, {0, -60}))};
    merge->ObjFail = RefOf(fail);
    // Starts hidden; the controller shows it after a failed roll.
    fail->SetActive(false);

    merge->UiItemDetail = RefOf(EquipmentScreenTemplate::CreateItemDetail(panel));
}

}  // namespace

void MergeScreenTemplate::Register(std::shared_ptr<const MergeDataSO> data) {
    // The lambda keeps its own shared pointer, so a given table stays alive after this call. With
    // null, the asset is loaded each time the builder runs.
    Core::UI::PanelTemplates::Register("UIMergeController", {"UIMergeController", [data](Engine::Node& root) {
                                                                  Build(root, data ? data : Engine::Assets::Load<MergeDataSO>(MergeDataSO::ASSET_NAME));
                                                              }});
}

}  // namespace Vantor::Merge
