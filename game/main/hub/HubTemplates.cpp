/*
 * Builds the node trees of the hub's screens in code and wires their widgets into the controllers'
 * fields. Register stores one builder per screen under the controller's class name, and nothing of
 * the screen exists until that builder runs. BuildHub works at once instead, putting the tab bar
 * and the MainController on the canvas it is given. The builders fix positions, sizes and texts,
 * while behaviour stays in the controllers, which know their widgets only through the Refs filled
 * in here.
 */
#include "game/main/hub/HubTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/QualityLevel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/home/UIMainController.h"
#include "game/main/leaderboard/LeaderboardScreenTemplate.h"
#include "game/main/hub/HubLayout.h"
#include "game/main/hub/MainController.h"
#include "game/main/hub/UIBotController.h"
#include "game/main/merge/MergeScreenTemplate.h"
#include "game/main/notification/UINotificationBadge.h"
#include "game/main/package/PackageTemplates.h"
#include "game/main/rune/RuneScreenTemplate.h"
#include "game/main/rune/UIRuneController.h"
#include "game/main/setting/UISettingController.h"
#include "game/main/shop/ShopScreenTemplate.h"
#include "game/main/shop/UIShopController.h"

namespace Vantor::Main {

using namespace Engine;

namespace {

constexpr const char* MAPS = "maps";

template <typename T>
Ref<T> RefOf(T* object) {
    return Ref<T>(object);
}

// Takes the position before the box, the other way round from Ui::CreateText, so the two vectors
// must not be swapped when a call is changed from one to the other.
Text* Label(Node& parent, const char* name, const std::string& content, float size, glm::vec2 position,
            glm::vec2 box) {
    Text* text = Ui::CreateText(parent, name, content, size, box, position);
    return text;
}

// A red dot at the top right corner of a button or tab, shown while its channel is on.
void Badge(Node& owner, Notification::TypeNotification channel) {
    auto* rect = owner.GetBehaviour<RectTransform>();
    // Half the size leads from the centre to the top right corner, and 8 units each way pull the
    // dot inwards: a 110 by 56 button gives (47, 20). An owner without a RectTransform gets the
    // dot at its centre.
    const glm::vec2 corner = rect ? rect->SizeDelta * 0.5f - glm::vec2(8, 8) : glm::vec2(0);
    Image* dot = Ui::CreateImage(owner, "RedDot", {18, 18}, corner, {0.9f, 0.15f, 0.15f, 1.0f});
    // The dot lies on top of the button, so it must let presses through to it. It also starts
    // hidden, before the badge behaviour takes it over.
    dot->RaycastTarget = false;
    dot->GetNode().SetActive(false);
    owner.AddBehaviour<Notification::UINotificationBadge>()->SetUp(channel, &dot->GetNode());
}

void BuildHome(Node& root) {
    root.AddBehaviour<Canvas>()->SortOrder = HubLayout::SCREEN_SORT_ORDER;
    Image* panel = Ui::CreateImage(root, "Panel", HubLayout::SCREEN_SIZE, HubLayout::SCREEN_CENTER,
                                   HubLayout::SCREEN_COLOR);
    Node& p = panel->GetNode();
    auto* home = root.AddBehaviour<UIMainController>();
    // UIMainController::SetUp looks the map icons up in this atlas. Without it the screen is still
    // built, and the icon stays hidden.
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Log::Warning("Home: no icons atlas for the map icons");
    // A failed load leaves the pointer null, which the controller takes as having no maps: the
    // name is empty and Play stays shut.
    home->_mapDataSo = Assets::Load<Map::MapDataSO>(MAPS);
    if (!home->_mapDataSo) Log::Error("Home: the map table cannot be loaded");
    home->_txtCurrentMapName = RefOf(Label(p, "TxtCurrentMapName", "", 34, {0, 275}, {300, 50}));
    home->_imgCurrentMapIcon = RefOf(Ui::CreateImage(p, "ImgCurrentMapIcon", {120, 120}, {0, 170}));
    home->_imgCurrentMapIcon->RaycastTarget = false;
    home->_btnOpenMap = RefOf(Ui::CreateButton(p, "BtnOpenMap", "Maps", {160, 56}, {0, 75}));
    home->_btnDailyReward = RefOf(Ui::CreateButton(p, "BtnDailyReward", "Daily", {110, 56}, {-200, 275}));
    home->_btnMissionDaily = RefOf(Ui::CreateButton(p, "BtnMissionDaily", "Missions", {110, 56}, {200, 275}));
    home->_btnMissionAchievement =
        RefOf(Ui::CreateButton(p, "BtnMissionAchievement", "Goals", {110, 56}, {200, 205}));

    // The boss walks between two marks above the Play button, over its shadow.
    Node* start = Ui::CreateRect(p, "StartBossWalk", {10, 10}, {-150, -80});
    Node* end = Ui::CreateRect(p, "EndBossWalk", {10, 10}, {150, -80});
    // The boss starts on the start mark. The marks are 300 units apart and a walk lasts 3 seconds,
    // so it moves 100 units a second; moving a mark further out makes it faster, not later. Its
    // box reaches down to y -170 and the Play button up to -210, which leaves 40 units between
    // them.
    Node* bossNode = Ui::CreateRect(p, "Boss", {180, 180}, {-150, -80});
    // Shadow and body are children of the boss node, so moving that one node carries both. The
    // shadow spans y -94 to -50, around the lower edge of the body at -90.
    Image* shadow = Ui::CreateImage(*bossNode, "Shadow", {120, 44}, {0, -72});
    Image* body = Ui::CreateImage(*bossNode, "Body", {180, 180});
    shadow->RaycastTarget = body->RaycastTarget = false;
    auto* boss = bossNode->AddBehaviour<BossPreview>();
    boss->ImgBody = RefOf(body);
    boss->ImgShadow = RefOf(shadow);
    home->_skeletonGraphicBoss = RefOf(boss);
    home->_startBossWalk = RefOf(start);
    home->_endBossWalk = RefOf(end);

    home->_btnPlay = RefOf(Ui::CreateButton(p, "BtnPlay", "Play", {260, 90}, {0, -255}));

    using Notification::TypeNotification;
    // Badge reads the size of its owner, so the buttons have to exist before this point.
    Badge(home->_btnOpenMap->GetNode(), TypeNotification::NewMap);
    Badge(home->_btnDailyReward->GetNode(), TypeNotification::DailyReward);
    Badge(home->_btnMissionDaily->GetNode(), TypeNotification::MissionDaily);
    Badge(home->_btnMissionAchievement->GetNode(), TypeNotification::MissionAchievement);

    // The pack buttons down the left side, under the daily reward.
    Shop::PackageTemplates::CreateControl(p, {-200, 170});
}

// A path that is not found, or a node without a RectTransform, is passed over in silence, so a
// renamed node in the screen's template shows up only as a piece left in its old place. Size and
// anchors are not touched.
void Place(Node& root, const char* path, glm::vec2 position) {
    if (Node* node = root.Find(path))
        if (auto* rect = node->GetBehaviour<RectTransform>()) rect->AnchoredPosition = position;
}

// The equipment screen as a tab: laid out for the space between the bars, left through the tab bar (its own
// close button goes), the name and the merge button moved down from under the top bar, between the slot
// columns above the hero.
void BuildEquipment(Node& root) {
    Equipment::EquipmentScreenTemplate::Build(root, Equipment::EquipmentScreenTemplate::TabLayout());
    // Runs after Build because the node is looked up by path in the finished tree. The button is
    // hidden, not removed, so references to it stay good.
    if (Node* close = root.Find("Panel/BtnClose")) close->SetActive(false);
    Place(root, "Panel/TxtName", {0, 255});
    Place(root, "Panel/BtnMerge", {0, 305});
}

// The rune screen is a tab as well, left through the tab bar, so its close button is hidden once
// the template has built it.
void BuildRunes(Node& root) {
    Rune::RuneScreenTemplate::Prefab().Build(root);
    if (Node* close = root.Find("Panel/BtnClose")) close->SetActive(false);
}

// The shop is a tab too: it is left through the tab bar, so its own close button goes.
void BuildShop(Node& root) {
    Shop::ShopScreenTemplate::Build(root);
    if (Node* close = root.Find("Panel/BtnCloseShop")) close->SetActive(false);
}

// Sort order 30 puts this canvas above the bars at 20 and the other screens at 10. The blocker is
// made before the panel, and the logout question last, so that it comes on top of both.
void BuildSettings(Node& root) {
    using Core::Extension::KeyValuePairExtension;
    root.AddBehaviour<Canvas>()->SortOrder = HubLayout::SETTING_SORT_ORDER;
    Ui::CreateBlocker(root, "Blocker");
    Image* panel = Ui::CreateImage(root, "Panel", {480, 760}, {0, 0}, HubLayout::PANEL_COLOR);
    Node& p = panel->GetNode();
    auto* screen = root.AddBehaviour<Setting::UISettingController>();
    Label(p, "Title", "Settings", 40, {0, 330}, {300, 60});
    screen->BtnClosePanels.push_back(RefOf(Ui::CreateButton(p, "BtnClose", "X", {60, 60}, {200, 330})));

    struct Row {
        const char* Name;
        const char* Label;
        Ref<Slider>* Volume;
        Ref<Toggle>* Mute;
    };
    // Each row points at the controller's own fields, so the loop below can fill them. A new
    // volume needs a row here and two fields in the controller; the quality row and the buttons
    // below would have to move down for it.
    const std::array<Row, 3> rows{{{"Music", "Music", &screen->_sliderMusic, &screen->_tglMuteMusic},
                                   {"Sound", "Sound", &screen->_sliderSound, &screen->_tglMuteSound},
                                   {"Vfx", "Effects", &screen->_sliderVfx, &screen->_tglMuteVfx}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are 90 units apart: y is 230, 140 and 50, which leaves the next step, -40, for the
        // quality row.
        const float y = 230.0f - 90.0f * static_cast<float>(i);
        const std::string name = rows[i].Name;
        Label(p, ("Txt" + name).c_str(), rows[i].Label, 26, {-160, y}, {130, 40});
        *rows[i].Volume = RefOf(Ui::CreateSlider(p, "Slider" + name, {200, 24}, {10, y}));
        *rows[i].Mute = RefOf(Ui::CreateToggle(p, "TglMute" + name, {40, 40}, {150, y}));
        Label(p, ("TxtMute" + name).c_str(), "Mute", 18, {195, y}, {60, 30});
    }

    Label(p, "TxtQuality", "Quality", 26, {-160, -40}, {130, 40});
    screen->_dropdownQuality =
        RefOf(Ui::CreateDropdown(p, "DropdownQuality", Engine::QualityLevel::Names(), {220, 50}, {40, -40}));

    screen->_btnUrls.push_back(
        KeyValuePairExtension<Ref<Button>, std::string>{RefOf(Ui::CreateButton(p, "BtnWebsite", "Website", {180, 56}, {-100, -130})),
                                                        HubTemplates::WEBSITE_LINK});
    screen->_btnUrls.push_back(
        KeyValuePairExtension<Ref<Button>, std::string>{RefOf(Ui::CreateButton(p, "BtnPrivacy", "Privacy", {180, 56}, {100, -130})),
                                                        HubTemplates::PRIVACY_LINK});
    screen->_btnLogout = RefOf(Ui::CreateButton(p, "BtnLogout", "Log out", {240, 64}, {0, -250}));

    // A child of the root and not of the settings panel, so it can be shown and hidden without
    // touching the panel.
    Image* confirm = Ui::CreateImage(root, "PanelConfirmLogout", {400, 260}, {0, 0}, {0.05f, 0.05f, 0.08f, 0.98f});
    Node& c = confirm->GetNode();
    Label(c, "Text", "Log out of this account?", 28, {0, 60}, {360, 60});
    screen->_btnConfirmLogout = RefOf(Ui::CreateButton(c, "BtnConfirmLogout", "Log out", {150, 60}, {-85, -60}));
    screen->_btnCancelLogout = RefOf(Ui::CreateButton(c, "BtnCancelLogout", "Cancel", {150, 60}, {85, -60}));
    screen->_panelConfirmLogout = RefOf(&c);
    screen->_sceneLogin = HubTemplates::SCENE_LOGIN;
    // Hidden until logging out has to be confirmed; the Refs to its buttons are already set by
    // now.
    c.SetActive(false);
}

// The key is taken from the controller's type, so renaming the class changes the name under which
// its screen is found.
template <typename T>
void RegisterScreen(void (*build)(Node&)) {
    const std::string name = Core::UI::PlainTypeName(typeid(T));
    Core::UI::PanelTemplates::Register(name, {name, build});
}

}  // namespace

// Each builder is paired with its controller type by hand, and the compiler does not notice a
// wrong pair. The merge and leaderboard screens register themselves through their own templates.
void HubTemplates::Register() {
    RegisterScreen<UIMainController>(BuildHome);
    RegisterScreen<Equipment::UIEquipmentController>(BuildEquipment);
    RegisterScreen<Rune::UIRuneController>(BuildRunes);
    RegisterScreen<Setting::UISettingController>(BuildSettings);
    RegisterScreen<Shop::UIShopController>(BuildShop);
    Merge::MergeScreenTemplate::Register();
    Leaderboard::LeaderboardScreenTemplate::Register();
}

void HubTemplates::BuildHub(Node& canvas) {
    Image* barImage = Ui::CreateImage(canvas, "TabBar", HubLayout::TAB_BAR_SIZE, HubLayout::TAB_BAR_CENTER,
                                      HubLayout::PANEL_COLOR);
    Node& bar = barImage->GetNode();
    auto* group = bar.AddBehaviour<ToggleGroup>();
    auto* tabs = bar.AddBehaviour<UIBotController>();
    struct Tab {
        const char* Name;
        const char* Label;
        Ref<Toggle>* Field;
    };
    // The order here is the order on the bar from left to right. Each entry carries the address of
    // the controller field that receives its toggle.
    const std::array<Tab, 5> list{{{"TglMain", "Home", &tabs->_tglMain},
                                   {"TglShop", "Shop", &tabs->_tglShop},
                                   {"TglEquipment", "Gear", &tabs->_tglEquipment},
                                   {"TglRune", "Runes", &tabs->_tglRune},
                                   {"TglLeaderboard", "Ranks", &tabs->_tglLeaderboard}}};
    for (size_t i = 0; i < list.size(); ++i) {
        // Tab centres are 108 units apart: -216, -108, 0, 108 and 216. Tabs 100 wide leave gaps of
        // 8, and the outer edges at 266 stay inside the bar's half width of 270. A sixth tab needs
        // a new start and step.
        const float x = -216.0f + 108.0f * static_cast<float>(i);
        Toggle* toggle = Ui::CreateToggle(bar, list[i].Name, {100, 96}, {x, 0});
        toggle->GetNode().GetBehaviour<Image>()->Color = {0.2f, 0.23f, 0.32f, 1.0f};
        // The checkmark becomes a flat strip, 90 by 8, along the lower edge of the tab, so the
        // chosen tab looks underlined.
        if (Node* mark = toggle->Checkmark.Get()) {
            if (auto* rect = mark->GetBehaviour<RectTransform>()) rect->Place({0.5f, 0.0f}, {90, 8}, {0, 6});
        }
        Text* label = Label(toggle->GetNode(), "Text", list[i].Label, 22, {0, 10}, {100, 40});
        // The label covers part of the tab and must not catch the presses meant for the toggle.
        label->RaycastTarget = false;
        toggle->SetGroup(group);
        *list[i].Field = RefOf(toggle);
    }
    // Has to follow the loop, which is what fills these two fields.
    Badge(tabs->_tglEquipment->GetNode(), Notification::TypeNotification::NewEquipment);
    Badge(tabs->_tglRune->GetNode(), Notification::TypeNotification::NewRune);
    // Added once the tab bar is complete, since this controller's Awake goes on to load the game's
    // data and start the other modules.
    canvas.AddBehaviour<MainController>();
}

}  // namespace Vantor::Main
