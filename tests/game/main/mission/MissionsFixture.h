/*
 * Gives the mission and daily reward tests a known world and short ways to look into it. The
 * controllers, tables and inventories are static and outlive a test, so ResetState clears them
 * both before and after one. A test first calls StartMissions with its own definitions, then feeds
 * progress through the game's static calls, and reads the result from the controller's lists, from
 * the saved records or from the rows of an opened screen. The clock is set by hand, so date
 * changes need no waiting.
 */
#pragma once
// A logged-in guest with the resource managers, a small item catalogue, the screens' templates and a settable
// UTC clock, for the missions and daily reward tests. Tables of missions are made per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/daily/DailyRewardScreenTemplate.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/mission/MissionDataSO.h"
#include "game/main/mission/MissionScreenTemplate.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/rune/UIRuneController.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/mission/UtcDay.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/tutorial/TutorialOverlayTemplate.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"
#include "tests/game/core/mn/ResourcesFixture.h"

namespace MissionsTest {

using namespace Vantor::Missions;
using Inventory::Enums::ItemRarity;
using Vantor::Equipment::UIEquipmentController;
using Vantor::Main::TypeResource;
using Vantor::Main::VantorResourcesMN;
using Vantor::Notification::NotificationMN;
using Vantor::Notification::TypeNotification;

// Tests rely on the spread of rarities: one item each of 0, 1 and 3, and two of rarity 2, so a
// reward of two Rare items can pay two different ones. They also rely on values: the starting
// sword carries 10 in property 1, and the plate 100 in property 15, which come back as the
// equipped damage and health totals.
inline constexpr const char* CATALOGUE = R"({
  "DefaultItemSlot": 10,
  "StartItemDatas": ["sword"],
  "Items": [
    {"Id": "sword", "Name": "Sword", "Rarity": 0, "Type": 6, "Properties": [{"Id": 1, "Value": "10"}]},
    {"Id": "cap", "Name": "Cap", "Rarity": 1, "Type": 9, "Properties": [{"Id": 15, "Value": "20"}]},
    {"Id": "helm", "Name": "Helm", "Rarity": 2, "Type": 9, "Properties": [{"Id": 15, "Value": "40"}]},
    {"Id": "axe", "Name": "Axe", "Rarity": 2, "Type": 6, "Properties": [{"Id": 1, "Value": "25"}]},
    {"Id": "plate", "Name": "Plate", "Rarity": 3, "Type": 8, "Properties": [{"Id": 15, "Value": "100"}]}
  ]
})";

// Builds one definition in memory, without the checks a loaded table goes through. The description
// repeats the ID, and a test that does not care about the reward gets 10 gold.
inline MissionData Def(std::string id, TypeMission type, TypeMissionCategory category, int required,
                       TypeRewardMission reward = TypeRewardMission::Gold, int quantity = 10,
                       ItemRarity rarity = ItemRarity::Common) {
    MissionData data;
    data.ID = std::move(id);
    data.Description = data.ID;
    data.TypeMission = type;
    data.TypeMissionCategory = category;
    data.QuantityRequired = required;
    data.RewardMissionInfo = {reward, quantity, rarity};
    return data;
}

inline constexpr TypeMissionCategory DAILY = TypeMissionCategory::Daily;
inline constexpr TypeMissionCategory ACHIEVEMENT = TypeMissionCategory::Achievement;

class MissionsFixture : public ResourcesTest::ResourcesFixture {
protected:
    // ResetState has to come before the two Init calls, because it also drops the item catalogue
    // and the rune table they install. The screen templates are registered last, and a test that
    // needs further screens registers those itself.
    void SetUp() override {
        ResourcesFixture::SetUp();
        ResetState();
        Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(CATALOGUE, "test catalogue"));
        Vantor::Rune::RuneDataSO::Init(Vantor::Rune::RuneDataSO::Load());
        Engine::UiSystem::Install(*_app);
        MissionScreenTemplate::Register();
        Vantor::Daily::DailyRewardScreenTemplate::Register();
    }
    // The base goes first here, so whatever its teardown still leaves in the static lists is
    // cleared as well. The templates are removed too, and the next SetUp registers them again.
    void TearDown() override {
        ResourcesFixture::TearDown();
        ResetState();
        Core::UI::PanelTemplates::Clear();
    }
    // A new static list or table that these tests touch belongs here, or one test's leftovers
    // reach the next. For example, a step left in TutorialsDone would still count as done in a
    // later tutorial test.
    static void ResetState() {
        UIMissionController::ResetForTests();
        MissionDataSO::ResetForTests();
        Inventory::ItemCollection::ResetForTests();
        Vantor::Notification::NotificationMN::Reset();
        Vantor::Tutorial::UITutorialController::TutorialsDone.clear();
        UIEquipmentController::EquipmentItems.clear();
        UIEquipmentController::InventoryItems.clear();
        UIEquipmentController::EquipmentProperties.clear();
        Vantor::Rune::RuneDataSO::ResetForTests();
        Vantor::Rune::UIRuneController::InventoryRunes.clear();
        Vantor::Rune::UIRuneController::EquipmentRunes.clear();
    }

    // The runes granted so far, each of the given rarity: the shipped table has two uncommon runes, so a
    // reward of three gives both.
    static bool RunesGranted(size_t count, Inventory::Enums::ItemRarity rarity) {
        // The count is compared first, so a missing or an extra rune fails even when the rarities
        // fit. A rune without a definition fails too, and a count of 0 passes on an empty
        // inventory.
        const auto& runes = Vantor::Rune::UIRuneController::InventoryRunes;
        if (runes.size() != count) return false;
        for (const auto& rune : runes)
            if (!rune.Data() || rune.Data()->Rarity != rarity) return false;
        return true;
    }

    // Logs in with the resource managers, installs the table and runs the once-per-login initialisation.
    void StartMissions(std::vector<MissionData> missions) {
        // The order matters: the managers log in first, then the table is installed, and only then
        // does the controller initialise, so it finds this test's definitions.
        StartManagers();
        auto table = std::make_shared<MissionDataSO>();
        table->MissionDatas = std::move(missions);
        MissionDataSO::Init(table);
        UIMissionController::Init();
    }

    // The text must be a date that ParseDate accepts, such as 2026-05-01T08:00:00Z, since the
    // result is used without a check.
    static void SetClock(const char* utc) { Engine::Time::SetUtcNow(*Engine::Json::ParseDate(utc)); }

    // The progress of a mission by ID in the list (-1 without a record), and whether it was claimed.
    static int Progress(const std::vector<Mission>& list, const std::string& id) {
        for (const Mission& mission : list)
            if (mission.ID == id) return mission.QuantityProgress;
        return -1;
    }
    // Looks in the daily list first and falls back to the achievements. A daily record with
    // progress 0 still counts as found, and an ID used in both lists answers with the daily one.
    static int Progress(const std::string& id) {
        const int daily = Progress(UIMissionController::DailyMissions(), id);
        return daily >= 0 ? daily : Progress(UIMissionController::AchievementMissions(), id);
    }
    // False means either an unclaimed record or no record at all; use Progress to tell the two
    // apart.
    static bool IsClaimed(const std::string& id) {
        for (const auto* list :
             {&UIMissionController::DailyMissions(), &UIMissionController::AchievementMissions()})
            for (const Mission& mission : *list)
                if (mission.ID == id) return mission.IsClaimed;
        return false;
    }
    // A record list as the backend manager's cache holds it.
    static std::vector<Mission> Cached(const char* key) {
        // Reads the saved text and not the controller's own lists, so a test can tell that a
        // change was really written and not just made in memory.
        std::vector<Mission> missions;
        Engine::Json::FromText(Core::PlayFab::PlayFabMN::GetJsonUserData(key), missions);
        return missions;
    }

    // Opens the missions screen of a category and lets it reach its first frame.
    UIMissionController* OpenScreen(TypeMissionCategory category) {
        if (category == DAILY)
            UIMissionController::OpenDailyMission();
        else
            UIMissionController::OpenAchievementMission();
        // The instance is fetched after these frames, and callers check it for null before use.
        Frames(2);
        return UIMissionController::Instance().Get();
    }
    // The visible row of a definition, or null.
    static UIMission* RowOf(UIMissionController& screen, const std::string& id) {
        // Only rows on display are searched, so a definition that is in the list but has no row
        // gives null, as does a screen without its view.
        UIMissionView* view = screen._uiMissionView.Get();
        for (int i = 0; view && i < view->Count(); ++i)
            if (UIMission* row = view->GetRow(i); row && row->MissionData.ID == id) return row;
        return nullptr;
    }
    // Reads the sorted definitions of the view, not its rows, so the order can be checked even for
    // entries without a row.
    static std::vector<std::string> ShownIds(UIMissionController& screen) {
        std::vector<std::string> ids;
        for (const MissionData& data : screen._uiMissionView->MissionDatas()) ids.push_back(data.ID);
        return ids;
    }
};

}  // namespace MissionsTest
