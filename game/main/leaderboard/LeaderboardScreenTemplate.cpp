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
#include "game/main/leaderboard/UILeaderboardController.h"

namespace Vantor::Leaderboard {

using Equipment::EquipmentScreenTemplate;

namespace {

constexpr float ROW_HEIGHT = 90.0f;
constexpr int RUNE_VIEWS = 6;

template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

// The achievement kinds a profile shows, by their mission kind names.
const std::vector<std::string>& ProfileAchievements() {
    static const std::vector<std::string> kinds{"KillMonster", "KillBoss", "ClearMap", "CollectItems"};
    return kinds;
}

UIPlayerLeaderboardDetail* CreateProfile(Engine::Node& parent) {
    Engine::Image* back = Engine::Ui::CreateImage(parent, "UIPlayerLeaderboardDetail", {520, 900}, {0, 0},
                                                  {0.08f, 0.08f, 0.12f, 0.98f});
    Engine::Node& p = back->GetNode();
    Engine::Ui::CreateBlocker(p, "Blocker");
    auto* detail = p.AddBehaviour<UIPlayerLeaderboardDetail>();
    detail->BtnCloses = {RefOf(Engine::Ui::CreateButton(p, "BtnCloseProfile", "X", {60, 60}, {220, 410}))};
    detail->TxtName = RefOf(Engine::Ui::CreateText(p, "TxtName", "", 28, {320, 44}, {0, 410}));
    detail->TxtLevel = RefOf(Engine::Ui::CreateText(p, "TxtLevel", "0", 24, {120, 40}, {-200, 410}));

    Engine::Node* rigNode = p.GetRuntime().CreateNode("ProfileCharacter", &p);
    rigNode->LocalPosition = {0, 1.2f, 0};
    detail->Character = RefOf(rigNode->AddBehaviour<Platform::Rig::CharacterRig>());

    const auto& types = EquipmentScreenTemplate::SlotTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        const bool left = i < 7;
        const float x = left ? -200.0f : 200.0f;
        const float y = 320.0f - float(left ? i : i - 7) * 82.0f;
        detail->Slots[types[i]] =
            RefOf(EquipmentScreenTemplate::CreateSlot(p, "Slot" + Inventory::Enums::Name(types[i]), {x, y}, 74));
    }
    detail->TxtAttack = RefOf(Engine::Ui::CreateText(p, "TxtAttack", "0", 24, {140, 40}, {-110, -250}));
    detail->TxtHp = RefOf(Engine::Ui::CreateText(p, "TxtHp", "0", 24, {140, 40}, {50, -250}));
    detail->BtnInfoEquipment = RefOf(Engine::Ui::CreateButton(p, "BtnInfoEquipment", "i", {50, 50}, {180, -250}));

    const auto& kinds = ProfileAchievements();
    detail->TypeAchievements = kinds;
    for (size_t i = 0; i < kinds.size(); ++i) {
        Engine::Node* line = Engine::Ui::CreateRect(p, "Achievement" + std::to_string(i), {460, 34},
                                                    {0, -300.0f - 36.0f * float(i)});
        auto* row = line->AddBehaviour<UIAchievementPlayerDetail>();
        row->TxtNameAchievement = RefOf(Engine::Ui::CreateText(*line, "TxtNameAchievement", "", 20, {300, 30}, {-80, 0}));
        row->TxtQuantity = RefOf(Engine::Ui::CreateText(*line, "TxtQuantity", "0", 20, {140, 30}, {160, 0}));
        detail->UiAchievementPlayerDetails.push_back(RefOf(row));
    }

    // The rune row sits between the slot columns, under the character.
    Engine::Node* runes = Engine::Ui::CreateRect(p, "Runes", {300, 50}, {0, -140});
    for (int i = 0; i < RUNE_VIEWS; ++i) {
        Engine::Image* view = Engine::Ui::CreateImage(*runes, "Rune" + std::to_string(i), {40, 40},
                                                      {-120.0f + 48.0f * float(i), 0}, {0.4f, 0.3f, 0.6f, 1});
        view->GetNode().SetActive(false);
        detail->UiRuneSlots.push_back(RefOf(&view->GetNode()));
    }
    detail->BtnInfoRune = RefOf(Engine::Ui::CreateButton(p, "BtnInfoRune", "i", {40, 40}, {0, -190}));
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
    const float w = size.x;
    row->TxtRank = RefOf(Engine::Ui::CreateText(node, "TxtRank", "", 24, {60, 36}, {-w / 2 + 36, 0}));
    row->ImgAvatar = RefOf(Engine::Ui::CreateImage(node, "ImgAvatar", {48, 48}, {-w / 2 + 100, 0}, {0.5f, 0.6f, 0.7f, 1}));
    row->TxtName = RefOf(Engine::Ui::CreateText(node, "TxtName", "", 22, {w / 2 - 40, 36}, {-w / 2 + 130 + w / 4 - 20, 0}));
    row->ImgIcon = RefOf(Engine::Ui::CreateImage(node, "ImgIcon", {32, 32}, {w / 2 - 150, 0}, {0.95f, 0.8f, 0.25f, 1}));
    row->TxtValue = RefOf(Engine::Ui::CreateText(node, "TxtValue", "", 22, {110, 36}, {w / 2 - 70, 0}));
    for (auto* graphic : std::initializer_list<Engine::Graphic*>{row->TxtRank.Get(), row->ImgAvatar.Get(), row->TxtName.Get(),
                                                                 row->ImgIcon.Get(), row->TxtValue.Get()})
        graphic->RaycastTarget = false;
    return row;
}

void LeaderboardScreenTemplate::Build(Engine::Node& root) {
    if (!Skill::SkillPanelTemplates::RegisterIcons()) Engine::Log::Warning("Item icons unavailable: no icons atlas");
    root.AddBehaviour<Engine::Canvas>()->SortOrder = SORT_ORDER;
    Engine::Node* panel = Engine::Ui::CreateRect(root, "Panel", Engine::Canvas::REFERENCE_RESOLUTION);
    Engine::Ui::CreateBlocker(*panel, "Blocker");
    Engine::Ui::CreateImage(*panel, "Back", Engine::Canvas::REFERENCE_RESOLUTION, {0, 0}, {0.12f, 0.12f, 0.16f, 1})
        ->RaycastTarget = false;
    auto* screen = root.AddBehaviour<UILeaderboardController>();
    screen->BtnClosePanels.push_back(RefOf(Engine::Ui::CreateButton(*panel, "BtnClose", "X", {60, 60}, {235, 445})));
    Engine::Ui::CreateText(*panel, "Title", "Leaderboard", 34, {300, 50}, {0, 445});

    // The three boards, one on at a time.
    auto* group = panel->AddBehaviour<Engine::ToggleGroup>();
    const std::pair<TypeLeaderboardCategory, const char*> boards[] = {{TypeLeaderboardCategory::TotalGold, "Gold"},
                                                                      {TypeLeaderboardCategory::TotalDiamond, "Diamond"},
                                                                      {TypeLeaderboardCategory::TotalRarity, "Rarity"}};
    for (size_t i = 0; i < std::size(boards); ++i) {
        const float x = -160.0f + 160.0f * float(i);
        Engine::Toggle* toggle = Engine::Ui::CreateToggle(*panel, std::string("Tgl") + boards[i].second, {40, 40}, {x - 50, 380});
        Engine::Ui::CreateText(*panel, std::string("Lbl") + boards[i].second, boards[i].second, 22, {100, 36}, {x + 15, 380});
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        screen->TglCategories[boards[i].first] = RefOf(toggle);
    }

    // The podium, hidden until a board arrives.
    const glm::vec2 podium[] = {{0, 290}, {0, 200}, {0, 110}};
    for (size_t i = 0; i < std::size(podium); ++i) {
        UIPlayerLeaderboard* row = CreateRow(*panel, "Top" + std::to_string(i + 1), {500, ROW_HEIGHT - 6}, podium[i]);
        row->GetNode().SetActive(false);
        screen->TopUIPlayerLeaderboards.push_back(RefOf(row));
    }

    Engine::ScrollView* scroll = Engine::Ui::CreateScrollView(*panel, "List", {500, 500}, {500, 0}, {0, -220});
    auto* list = scroll->GetNode().AddBehaviour<Engine::RecyclingList>();
    list->Scroll = RefOf(scroll);
    list->ItemSize = {500, ROW_HEIGHT};
    auto* view = scroll->GetNode().AddBehaviour<UILeaderboardView>();
    view->Scroller = RefOf(list);
    view->CellViewSize = ROW_HEIGHT;
    view->PrefabUIPlayerLeaderboard = [](Engine::Node& content) {
        return CreateRow(content, "Row", {500, ROW_HEIGHT - 6});
    };
    screen->UiLeaderboardView = RefOf(view);

    UIPlayerLeaderboard* own = CreateRow(*panel, "Mine", {520, ROW_HEIGHT}, {0, -425});
    own->GetNode().SetActive(false);
    screen->CurrentUIPlayerLeaderboard = RefOf(own);

    screen->UiPlayerDetail = RefOf(CreateProfile(*panel));
}

void LeaderboardScreenTemplate::Register() { Core::UI::PanelTemplates::Register(NAME, {NAME, Build}); }

}  // namespace Vantor::Leaderboard
