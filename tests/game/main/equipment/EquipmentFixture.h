#pragma once
// A logged-in player on an embedded backend with a small item catalogue installed: two weapons, two rare
// helmets named B and A, a legendary armour and a common cap, for the equipment state and screen tests.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/mn/PlayFabMN.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/mission/MissionDataSO.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/tutorial/UITutorialController.h"
#include "tests/support/AccountFixture.h"

namespace EquipmentTest {

using Core::PlayFab::PlayFabMN;
using Inventory::Data::Item;
using Vantor::Equipment::UIEquipmentController;

inline constexpr const char* CATALOGUE = R"({
  "DefaultItemSlot": 20,
  "StartItemDatas": ["sword", "cap"],
  "Items": [
    {"Id": "sword", "Name": "Sword", "Rarity": 0, "Type": 6, "Properties": [{"Id": 1, "Value": "10"}]},
    {"Id": "axe", "Name": "Axe", "Rarity": 2, "Type": 6, "Properties": [{"Id": 1, "Value": "25"}]},
    {"Id": "cap", "Name": "Cap", "Rarity": 0, "Type": 9,
     "Properties": [{"Id": 15, "Value": "20"}, {"Id": 15, "Value": "10%", "Percentage": true}]},
    {"Id": "helm_b", "Name": "B", "Rarity": 2, "Type": 9, "Properties": [{"Id": 15, "Value": "40"}]},
    {"Id": "helm_a", "Name": "A", "Rarity": 2, "Type": 9, "Properties": [{"Id": 13, "Value": "5"}]},
    {"Id": "plate", "Name": "Plate", "Rarity": 5, "Type": 8, "Properties": [{"Id": 15, "Value": "100"}]}
  ]
})";

class EquipmentFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Inventory::ItemCollection::ResetForTests();
        Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(CATALOGUE, "test catalogue"));
        ASSERT_TRUE(Inventory::ItemCollection::Instance());
        ResetState();
    }

    void TearDown() override {
        AccountFixture::TearDown();
        ResetState();
        Inventory::ItemCollection::ResetForTests();
    }

    static void ResetState() {
        UIEquipmentController::EquipmentItems.clear();
        UIEquipmentController::InventoryItems.clear();
        UIEquipmentController::EquipmentProperties.clear();
        UIEquipmentController::ShowEquipmentItems.clear();
        Vantor::Missions::MissionDataSO::ResetForTests();
        Vantor::Missions::UIMissionController::ResetForTests();
        Vantor::Notification::NotificationMN::Reset();
        Vantor::Tutorial::UITutorialController::TutorialsDone.clear();
    }

    // Quick login of this device, waiting until the cache is filled.
    void LogIn() {
        PlayFabMN::Settings settings;
        settings.IsAutoLogin = true;
        settings.IsSingleOnline = false;
        CreateManagers(settings);
        ASSERT_TRUE(StepUntil([] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
    }

    // Steps frames of game time until `done` holds (for timed resends), letting the backend answer.
    bool StepGameTimeUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            App->Step(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // A stored record as the backend keeps it, read back as items; empty when absent.
    std::vector<Item> StoredItems(const char* key) {
        auto records = Stored();
        if (!records.count(key)) return {};
        return Engine::Json::Value::parse(records.at(key).Value).get<std::vector<Item>>();
    }
    bool IsStored(const char* key) { return Stored().count(key) > 0; }

    static std::vector<std::string> Ids(const std::vector<Item>& items) {
        std::vector<std::string> ids;
        for (const Item& item : items) ids.push_back(item.Id);
        return ids;
    }
    static std::multiset<std::string> UniqueIds(const std::vector<Item>& a, const std::vector<Item>& b) {
        std::multiset<std::string> ids;
        for (const Item& item : a) ids.insert(item.UniqueId);
        for (const Item& item : b) ids.insert(item.UniqueId);
        return ids;
    }
};

}  // namespace EquipmentTest
