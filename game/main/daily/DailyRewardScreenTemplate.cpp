/*
 * Builds the daily reward screen: Build puts the controller on the root, gives it the effect
 * prefabs, then makes one button per day and turns it into a day cell. Register hands Build over
 * under the controller's name. The order of the two lists filled here matters, because the
 * controller finds a day's cell and an item view's rarity by position.
 */
#include "game/main/daily/DailyRewardScreenTemplate.h"

#include <string>

#include "engine/ui/UiFactory.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/daily/UIDailyRewardController.h"
#include "game/main/equipment/EquipmentScreenTemplate.h"
#include "game/main/mission/MissionScreenTemplate.h"
#include "game/main/reward/RewardVfxTemplates.h"

namespace Vantor::Daily {

namespace {

const glm::vec4 CELL_COLOR{0.15f, 0.17f, 0.23f, 1};
// What each day pays, as its cell says it.
const char* const DAY_TEXTS[UIDailyRewardController::DAYS] = {"100 diamonds",
                                                              "Uncommon item",
                                                              "150 diamonds",
                                                              "Rare item",
                                                              "200 diamonds",
                                                              "Epic item",
                                                              "550 diamonds\n10000 gold\n3 Uncommon runes"};

// Deduces T from the pointer, so callers need not spell out the reference type.
template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

void Build(Engine::Node& root) {
    using namespace Engine;
    auto* screen = root.AddBehaviour<UIDailyRewardController>();
    // The controller has to exist by now, since the panel is given its list of close buttons.
    Node& panel = Missions::MissionScreenTemplate::CreatePanel(root, screen->BtnClosePanels);
    // The controller hands these three to its coin and item effects when a reward is claimed.
    screen->_prefabUIVfxOpenItem = Shop::RewardVfxTemplates::Reveal();
    screen->_prefabUIItemEquipmentControl = Shop::RewardVfxTemplates::ItemSlot();
    screen->_uiVfxCoin = Shop::RewardVfxTemplates::Coin();
    Ui::CreateText(panel, "Title", "Daily reward", 32, {400, 50}, {0, 275});

    for (int day = 0; day < UIDailyRewardController::DAYS; ++day) {
        const bool last = day == UIDailyRewardController::DAYS - 1;
        // Days 1 to 6 in two rows of three, day 7 across the bottom.
        const glm::vec2 size = last ? glm::vec2{470, 150} : glm::vec2{150, 160};
        // Day 5 has index 4, so column 1 and row 1: x = -160 + 160 = 0 and y = 160 - 170 = -10.
        const glm::vec2 position =
            last ? glm::vec2{0, -220}
                 : glm::vec2{-160.0f + 160.0f * float(day % 3), 160.0f - 170.0f * float(day / 3)};
        Button* button = Ui::CreateButton(panel, "Day" + std::to_string(day + 1), "", size, position);
        button->GetNode().GetBehaviour<Image>()->Color = CELL_COLOR;
        Node& cellNode = button->GetNode();
        Ui::CreateText(cellNode, "TxtDay", "Day " + std::to_string(day + 1), 24, {140, 34},
                       {0, size.y / 2 - 24});
        const float textHeight = last ? 80.0f : 50.0f;
        // Keeps the text 5 units above the cell's bottom edge: in a 160 high cell the centre is
        // (50 - 160) / 2 + 5 = -50, so the text ends at -75 and the cell at -80. The wording is
        // separate from the amounts the controller pays; a changed reward must be changed in both
        // places.
        Ui::CreateText(cellNode, "TxtReward", DAY_TEXTS[day], 18, {size.x - 10, textHeight},
                       {0, (textHeight - size.y) / 2 + 5});
        // Odd indices are days 2, 4 and 6, added in the order of the controller's rarity list.
        if (day % 2 == 1)
            screen->_uiItemEquipmentControls.push_back(RefOf(Equipment::EquipmentScreenTemplate::CreateSlot(
                cellNode, "UIItemEquipmentControl", {0, 5}, 56)));
        auto* cell = cellNode.AddBehaviour<UIDailyReward>();
        cell->_btnClaim = RefOf(button);
        cell->_objectReadyClaim =
            RefOf(&Ui::CreateImage(cellNode, "ReadyClaim", {20, 20}, {size.x / 2 - 16, size.y / 2 - 16},
                                   {0.95f, 0.25f, 0.2f, 1})
                       ->GetNode());
        Image* claimed = Ui::CreateImage(cellNode, "Claimed", size, {0, 0}, {0, 0, 0, 0.55f});
        // The overlay covers the whole cell, so it is kept from catching pointer input over the
        // button.
        claimed->RaycastTarget = false;
        Ui::CreateText(claimed->GetNode(), "Text", "Claimed", 24, {140, 34});
        cell->_objectClaimed = RefOf(&claimed->GetNode());
        // Both marks start hidden; the controller's SetUp decides later which one shows.
        cell->_objectClaimed->SetActive(false);
        cell->_objectReadyClaim->SetActive(false);
        screen->_uiDailyRewards.push_back(RefOf(cell));
    }
}

}  // namespace

void DailyRewardScreenTemplate::Register() {
    Core::UI::PanelTemplates::Register("UIDailyRewardController", {"UIDailyRewardController", Build});
}

}  // namespace Vantor::Daily
