/*
 * Assembles the node tree and hands references to its widgets to the controller's public fields,
 * which the controller's Awake reads to attach toggle and click handlers. Build works from the
 * canvas down: board toggles, podium rows, the list, the player's own row and the profile popup.
 * CreateRow supplies the podium, the own row and the list's cells, so they share one layout that
 * follows the row's width. Podium and own row start inactive and are switched on by the
 * controller's SetUp when it has entries for them.
 */
#include "game/main/leaderboard/LeaderboardScreenTemplate.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/hub/HubLayout.h"
#include "game/main/leaderboard/UILeaderboardController.h"

namespace Vantor::Leaderboard {

using Equipment::EquipmentScreenTemplate;

namespace {

constexpr float ROW_HEIGHT = 70.0f;
constexpr int RUNE_VIEWS = 6;

// Deduces the type, so a pointer returned by a factory can be stored without naming its class.
template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

// The achievement kinds a profile shows, by their mission kind names.
const std::vector<std::string>& ProfileAchievements() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const std::vector<std::string> kinds{"KillMonster", "KillBoss", "ClearMap", "CollectItems"};
    return kinds;
}

// Returns the popup with its fields filled and its node already inactive; the caller only has to
// store it in the screen.
UIPlayerLeaderboardDetail* CreateProfile(Engine::Node& parent) {
    Engine::Image* back = Engine::Ui::CreateImage(parent, "UIPlayerLeaderboardDetail", Main::HubLayout::SCREEN_SIZE,
                                                  {0, 0}, {0.08f, 0.08f, 0.12f, 0.98f});
    Engine::Node& p = back->GetNode();
    Engine::Ui::CreateBlocker(p, "Blocker");
    auto* detail = p.AddBehaviour<UIPlayerLeaderboardDetail>();
    detail->BtnCloses = {RefOf(Engine::Ui::CreateButton(p, "BtnCloseProfile", "X", {56, 56}, Main::HubLayout::CLOSE_BUTTON))};
    detail->TxtName = RefOf(Engine::Ui::CreateText(p, "TxtName", "", 28, {320, 44}, {0, 285}));
    detail->TxtLevel = RefOf(Engine::Ui::CreateText(p, "TxtLevel", "0", 24, {120, 40}, {-205, 285}));

    // The character stands between the two slot columns.
    Engine::Node* rigNode = p.GetRuntime().CreateNode("ProfileCharacter", &p);
    rigNode->LocalPosition = {0, 1.2f, 0};
    detail->Character = RefOf(rigNode->AddBehaviour<Platform::Rig::CharacterRig>());
    const auto& types = EquipmentScreenTemplate::SlotTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        // The first seven slot types fill the left column and the rest the right one, 68 units
        // apart. Index 6 lands at y = 225 - 6 * 68 = -183, and index 7 starts again at 225 on the
        // right.
        const bool left = i < 7;
        const float x = left ? -215.0f : 215.0f;
        const float y = 225.0f - float(left ? i : i - 7) * 68.0f;
        detail->Slots[types[i]] =
            RefOf(EquipmentScreenTemplate::CreateSlot(p, "Slot" + Inventory::Enums::Name(types[i]), {x, y}, 62));
    }

    // The rune row and its stats button under the character.
    Engine::Node* runes = Engine::Ui::CreateRect(p, "Runes", {300, 44}, {0, -115});
    for (int i = 0; i < RUNE_VIEWS; ++i) {
        // Centres step by 48 from -120 to 120, which leaves 8 units between the 40-wide views and
        // keeps all six inside the 300-wide row.
        Engine::Image* view = Engine::Ui::CreateImage(*runes, "Rune" + std::to_string(i), {40, 40},
                                                      {-120.0f + 48.0f * float(i), 0}, {0.4f, 0.3f, 0.6f, 1});
        view->GetNode().SetActive(false);
        detail->UiRuneSlots.push_back(RefOf(&view->GetNode()));
    }
    detail->BtnInfoRune = RefOf(Engine::Ui::CreateButton(p, "BtnInfoRune", "i", {40, 40}, {0, -165}));

    detail->TxtAttack = RefOf(Engine::Ui::CreateText(p, "TxtAttack", "0", 24, {140, 40}, {-110, -220}));
    detail->TxtHp = RefOf(Engine::Ui::CreateText(p, "TxtHp", "0", 24, {140, 40}, {50, -220}));
    detail->BtnInfoEquipment = RefOf(Engine::Ui::CreateButton(p, "BtnInfoEquipment", "i", {44, 44}, {180, -220}));

    // Achievement lines, two to a row.
    const auto& kinds = ProfileAchievements();
    // The lines below are added in the order of these kinds, so the same index in both lists means
    // the same achievement.
    detail->TypeAchievements = kinds;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Even indexes go left and odd ones right, while i / 2 is the row: i = 3 gives x = 130 and
        // y = -262 - 32 = -294.
        const float x = i % 2 == 0 ? -130.0f : 130.0f;
        const float y = -262.0f - 32.0f * float(i / 2);
        Engine::Node* line = Engine::Ui::CreateRect(p, "Achievement" + std::to_string(i), {250, 30}, {x, y});
        auto* row = line->AddBehaviour<UIAchievementPlayerDetail>();
        row->TxtNameAchievement = RefOf(Engine::Ui::CreateText(*line, "TxtNameAchievement", "", 18, {170, 28}, {-35, 0}));
        row->TxtQuantity = RefOf(Engine::Ui::CreateText(*line, "TxtQuantity", "0", 18, {70, 28}, {90, 0}));
        detail->UiAchievementPlayerDetails.push_back(RefOf(row));
    }
    detail->UiPropertiesDetail = RefOf(EquipmentScreenTemplate::CreatePropertiesDetail(p));
    p.SetActive(false);
    return detail;
}

}  // namespace

UIPlayerLeaderboard* LeaderboardScreenTemplate::CreateRow(Engine::Node& parent, const std::string& name, glm::vec2 size,
                                                          glm::vec2 position) {
    Engine::Button* button = Engine::Ui::CreateButton(parent, name, "", size, position);
    Engine::Node& node = button->GetNode();
    auto* row = node.AddBehaviour<UIPlayerLeaderboard>();
    row->BtnClick = RefOf(button);
    // Offsets are taken from the row's edges, so the parts keep their distance to them at other
    // widths. The name takes what is left and starts 130 units from the left edge: at w = 500 it
    // is 210 wide and centred on -15, spanning -120 to 90.
    const float w = size.x;
    row->TxtRank = RefOf(Engine::Ui::CreateText(node, "TxtRank", "", 24, {60, 36}, {-w / 2 + 36, 0}));
    row->ImgAvatar = RefOf(Engine::Ui::CreateImage(node, "ImgAvatar", {48, 48}, {-w / 2 + 100, 0}, {0.5f, 0.6f, 0.7f, 1}));
    row->TxtName = RefOf(Engine::Ui::CreateText(node, "TxtName", "", 22, {w / 2 - 40, 36}, {-w / 2 + 130 + w / 4 - 20, 0}));
    row->ImgIcon = RefOf(Engine::Ui::CreateImage(node, "ImgIcon", {32, 32}, {w / 2 - 150, 0}, {0.95f, 0.8f, 0.25f, 1}));
    row->TxtValue = RefOf(Engine::Ui::CreateText(node, "TxtValue", "", 22, {110, 36}, {w / 2 - 70, 0}));
    // With raycasts off, the labels and images lying on the button do not catch the click meant
    // for it.
    for (auto* graphic : std::initializer_list<Engine::Graphic*>{row->TxtRank.Get(), row->ImgAvatar.Get(), row->TxtName.Get(),
                                                                 row->ImgIcon.Get(), row->TxtValue.Get()})
        graphic->RaycastTarget = false;
    return row;
}

void LeaderboardScreenTemplate::Build(Engine::Node& root) {
    // Missing icons are only logged; the screen is still built.
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Item icons unavailable: no icons atlas");
    root.AddBehaviour<Engine::Canvas>()->SortOrder = Main::HubLayout::SCREEN_SORT_ORDER;
    // The screen fills the space between the hub's bars.
    Engine::Image* back = Engine::Ui::CreateImage(root, "Panel", Main::HubLayout::SCREEN_SIZE,
                                                  Main::HubLayout::SCREEN_CENTER, Main::HubLayout::SCREEN_COLOR);
    Engine::Node* panel = &back->GetNode();
    auto* screen = root.AddBehaviour<UILeaderboardController>();

    // The three boards, one on at a time.
    auto* group = panel->AddBehaviour<Engine::ToggleGroup>();
    const std::pair<TypeLeaderboardCategory, const char*> boards[] = {{TypeLeaderboardCategory::TotalGold, "Gold"},
                                                                      {TypeLeaderboardCategory::TotalDiamond, "Diamond"},
                                                                      {TypeLeaderboardCategory::TotalRarity, "Rarity"}};
    for (size_t i = 0; i < std::size(boards); ++i) {
        const float x = -170.0f + 170.0f * float(i);
        Engine::Toggle* toggle = Engine::Ui::CreateToggle(*panel, std::string("Tgl") + boards[i].second, {40, 40}, {x - 50, 285});
        Engine::Ui::CreateText(*panel, std::string("Lbl") + boards[i].second, boards[i].second, 22, {100, 36}, {x + 15, 285});
        // Gold starts on to match the controller's initial category, which its Start fetches.
        // Setting it without notifying keeps the change handler from asking for the same board
        // again.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        screen->TglCategories[boards[i].first] = RefOf(toggle);
    }

    // The podium, hidden until a board arrives.
    for (int i = 0; i < 3; ++i) {
        // Row centres are 220, 150 and 80; with a height of 64 this leaves 6 units between rows.
        UIPlayerLeaderboard* row =
            CreateRow(*panel, "Top" + std::to_string(i + 1), {500, ROW_HEIGHT - 6}, {0, 220.0f - float(i) * ROW_HEIGHT});
        row->GetNode().SetActive(false);
        screen->TopUIPlayerLeaderboards.push_back(RefOf(row));
    }

    Engine::ScrollView* scroll = Engine::Ui::CreateScrollView(*panel, "List", {500, 280}, {500, 0}, {0, -85});
    auto* list = scroll->GetNode().AddBehaviour<Engine::RecyclingList>();
    list->Scroll = RefOf(scroll);
    // The cell pitch is 70 while the rows made below are 64 high, giving the same gap as on the
    // podium. CellViewSize has to agree with it, because the view writes that value over
    // ItemSize.y when it hooks the list.
    list->ItemSize = {500, ROW_HEIGHT};
    auto* view = scroll->GetNode().AddBehaviour<UILeaderboardView>();
    view->Scroller = RefOf(list);
    view->CellViewSize = ROW_HEIGHT;
    view->PrefabUIPlayerLeaderboard = [](Engine::Node& content) {
        return CreateRow(content, "Row", {500, ROW_HEIGHT - 6});
    };
    screen->UiLeaderboardView = RefOf(view);

    UIPlayerLeaderboard* own = CreateRow(*panel, "Mine", {520, ROW_HEIGHT}, {0, -275});
    // The tint sets the player's own row apart from the others. It needs CreateButton to have put
    // an Image on the button's own node.
    own->GetNode().GetBehaviour<Engine::Image>()->Color = {0.85f, 0.55f, 0.2f, 1};
    own->GetNode().SetActive(false);
    screen->CurrentUIPlayerLeaderboard = RefOf(own);

    screen->UiPlayerDetail = RefOf(CreateProfile(*panel));
}

void LeaderboardScreenTemplate::Register() { Core::UI::PanelTemplates::Register(NAME, {NAME, Build}); }

}  // namespace Vantor::Leaderboard
