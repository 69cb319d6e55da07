/*
 * Builds the missions screen as a tree of nodes and wires the widgets into the behaviours that
 * drive them. Register hands Build over as a template; Build adds the controller, lets CreatePanel
 * make the canvas and frame, then fills in the headers and the recycled list. The list gets two
 * row factories, both ending in CreateRow, which lays out every widget a UIMission may need and
 * leaves it to that row to show the ones that fit its data.
 */
#include "game/main/mission/MissionScreenTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/hub/HubLayout.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/reward/RewardVfxTemplates.h"

namespace Vantor::Missions {

namespace {

const glm::vec4 ROW_COLOR{0.15f, 0.17f, 0.23f, 1};
const glm::vec4 COMPLETE_DAILY_COLOR{0.26f, 0.22f, 0.10f, 1};

template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

void Build(Engine::Node& root) {
    using namespace Engine;
    // The controller comes first because CreatePanel adds the close button straight to its
    // BtnClosePanels, and the steps below fill its other fields.
    auto* screen = root.AddBehaviour<UIMissionController>();
    Node& panel = MissionScreenTemplate::CreatePanel(root, screen->BtnClosePanels);
    screen->_prefabUIVfxOpenItem = Shop::RewardVfxTemplates::Reveal();
    screen->_prefabUIItemEquipmentControl = Shop::RewardVfxTemplates::ItemSlot();
    screen->_uiVfxCoin = Shop::RewardVfxTemplates::Coin();

    // The header (title, and the countdown of the dailies) above the list, which takes the rest of the panel.
    Node* daily = Ui::CreateRect(panel, "Daily", {400, 90}, {0, 265});
    Ui::CreateText(*daily, "Title", "Daily missions", 32, {400, 44}, {0, 18});
    screen->_txtTimeDaily = RefOf(Ui::CreateText(*daily, "TxtTimeDaily", "", 22, {300, 32}, {0, -22}));
    screen->_objDaily = RefOf(daily);
    // Both headers take the same place and size, so they overlap if shown together; _objDaily and
    // _objAchievement let the controller switch each as a whole.
    Node* achievement = Ui::CreateRect(panel, "Achievement", {400, 90}, {0, 265});
    Ui::CreateText(*achievement, "Title", "Achievements", 32, {400, 44}, {0, 0});
    screen->_objAchievement = RefOf(achievement);

    ScrollView* view =
        Ui::CreateScrollView(panel, "Missions", {MissionScreenTemplate::ROW_WIDTH, 520}, {0, 0}, {0, -50});
    auto* list = view->GetNode().AddBehaviour<RecyclingList>();
    list->Scroll = RefOf(view);
    // The list's item size, the view's cell size and the rows from CreateRow all come from
    // ROW_WIDTH and ROW_HEIGHT. Change the constants, not one of the uses, or rows and cells stop
    // matching.
    list->ItemSize = {MissionScreenTemplate::ROW_WIDTH, MissionScreenTemplate::ROW_HEIGHT};
    auto* missions = view->GetNode().AddBehaviour<UIMissionView>();
    missions->_scroller = RefOf(list);
    missions->_cellViewSize = MissionScreenTemplate::ROW_HEIGHT;
    // The factories capture nothing, so they stay valid after Build returns and can make rows
    // under whichever parent they are given.
    missions->_prefabUIMission = [](Node& parent) { return MissionScreenTemplate::CreateRow(parent, false); };
    missions->_prefabUIMissionCompleteDaily = [](Node& parent) {
        return MissionScreenTemplate::CreateRow(parent, true);
    };
    screen->_uiMissionView = RefOf(missions);
}

}  // namespace

Engine::Node& MissionScreenTemplate::CreatePanel(Engine::Node& root,
                                                 std::vector<Engine::Ref<Engine::Button>>& closeButtons) {
    using namespace Engine;
    root.AddBehaviour<Canvas>()->SortOrder = Main::HubLayout::SCREEN_SORT_ORDER;
    Node& panel = Ui::CreateImage(root, "Panel", Main::HubLayout::SCREEN_SIZE, Main::HubLayout::SCREEN_CENTER,
                                  Main::HubLayout::SCREEN_COLOR)
                      ->GetNode();
    // The button is appended, so entries already in the caller's vector stay.
    closeButtons.push_back(
        RefOf(Ui::CreateButton(panel, "BtnClose", "X", {60, 60}, Main::HubLayout::CLOSE_BUTTON)));
    return panel;
}

void MissionScreenTemplate::Register() {
    Core::UI::PanelTemplates::Register("UIMissionController", {"UIMissionController", Build});
}

UIMission* MissionScreenTemplate::CreateRow(Engine::Node& parent, bool isCompleteDaily) {
    using namespace Engine;
    // The background is 10 smaller than the cell each way, 490 by 120 in a cell of 500 by 130,
    // which leaves a gap between neighbouring rows.
    Image* background = Ui::CreateImage(parent, isCompleteDaily ? "RowCompleteDaily" : "Row",
                                        {ROW_WIDTH - 10, ROW_HEIGHT - 10}, {0, 0},
                                        isCompleteDaily ? COMPLETE_DAILY_COLOR : ROW_COLOR);
    Node& node = background->GetNode();
    // The row exists before its buttons do. Should Awake run at this point, HookButtons finds
    // neither button and leaves its flag unset, so a later Start or SetData still hooks them.
    auto* row = node.AddBehaviour<UIMission>();
    row->_txtDescription = RefOf(Ui::CreateText(node, "TxtDescription", "", 20, {300, 50}, {-70, 28}));
    row->_txtDescription->Align = UiTextAlign::Left;
    Slider* slider = Ui::CreateSlider(node, "SliderProgress", {220, 16}, {-110, -14});
    // The bar only displays progress; the player must not be able to drag it.
    slider->Interactable = false;
    row->_sliderProgress = RefOf(slider);
    row->_txtQuantityProgress =
        RefOf(Ui::CreateText(node, "TxtQuantityProgress", "", 18, {120, 26}, {-110, -40}));

    // The reward: an icon, a mystery item or a mystery rune, with the amount under it.
    row->_imgReward = RefOf(Ui::CreateImage(node, "ImgReward", {56, 56}, {100, 10}));
    // No sprites are set for the rows, so the tint alone tells the four resources apart. A
    // resource added to the enum needs an entry here, or SetData draws it white.
    row->_colorRewardMissions = {{TypeRewardMission::Gold, {0.95f, 0.78f, 0.20f, 1}},
                                 {TypeRewardMission::Diamond, {0.35f, 0.80f, 0.95f, 1}},
                                 {TypeRewardMission::Energy, {0.45f, 0.90f, 0.35f, 1}},
                                 {TypeRewardMission::Exp, {0.70f, 0.45f, 0.95f, 1}}};
    // The resource icon, the item slot and the rune slot share one spot. UIMission::SetData hides
    // all three and then shows the one that fits the reward.
    row->_uiItemEquipmentControl =
        RefOf(Equipment::EquipmentScreenTemplate::CreateSlot(node, "UIItemEquipmentControl", {100, 10}, 60));
    row->_uiRuneSlot = RefOf(Ui::CreateImage(node, "UIRuneSlot", {52, 52}, {100, 10}));
    row->_colorRarities = Equipment::EquipmentScreenTemplate::RarityColor;
    row->_txtQuantityReward = RefOf(Ui::CreateText(node, "TxtQuantityReward", "", 18, {80, 24}, {100, -36}));

    // Claim, Go and the claimed label also share one spot, and SetMission shows exactly one of
    // them.
    row->_btnClaim = RefOf(Ui::CreateButton(node, "BtnClaim", "Claim", {90, 50}, {195, 0}));
    row->_btnGo = RefOf(Ui::CreateButton(node, "BtnGo", "Go", {90, 50}, {195, 0}));
    row->_objReadyClaim =
        RefOf(&Ui::CreateImage(node, "ReadyClaim", {16, 16}, {235, 30}, {0.95f, 0.25f, 0.2f, 1})->GetNode());
    row->_objClaimed = RefOf(&Ui::CreateText(node, "Claimed", "Claimed", 20, {90, 30}, {195, 0})->GetNode());
    return row;
}

}  // namespace Vantor::Missions
