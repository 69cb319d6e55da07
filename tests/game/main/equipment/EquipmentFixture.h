#pragma once
// A logged-in player on an embedded backend with a small item catalogue installed: two weapons, two rare
// helmets named B and A, a legendary armour and a common cap, for the equipment state and screen tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceId.h"
#include "engine/device/KeyValueStore.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/inventory/ItemCollection.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "platform/backend/EmbeddedBackend.h"
#include "tests/platform/backend/BackendTestSupport.h"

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

class EquipmentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThreadQueue::Clear();
        const char* old = std::getenv("XDG_DATA_HOME");
        _oldDataHome = old ? old : "";
        setenv("XDG_DATA_HOME", _dir.Path().c_str(), 1);
        Engine::DeviceId::Reset();
        Engine::DeviceId::SetOverride("");
        Engine::KeyValueStore::OpenDefault(_dir.Path() / "prefs.sqlite");
        _service = BackendTest::MakeService();
        Platform::Backend::BackendClient::SetDefault(std::make_unique<Platform::Backend::EmbeddedBackend>(_service));
        Inventory::ItemCollection::ResetForTests();
        Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(CATALOGUE, "test catalogue"));
        ASSERT_TRUE(Inventory::ItemCollection::Instance());
        ResetState();
        _app = std::make_unique<Engine::App>();
    }

    void TearDown() override {
        _app.reset();
        ResetState();
        Inventory::ItemCollection::ResetForTests();
        Platform::Backend::BackendClient::SetDefault(nullptr);
        Engine::MainThreadQueue::Clear();
        Engine::KeyValueStore::CloseDefault();
        if (_oldDataHome.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", _oldDataHome.c_str(), 1);
        Engine::DeviceId::Reset();
    }

    static void ResetState() {
        UIEquipmentController::EquipmentItems.clear();
        UIEquipmentController::InventoryItems.clear();
        UIEquipmentController::EquipmentProperties.clear();
        UIEquipmentController::ShowEquipmentItems.clear();
    }

    // Quick login of this device, waiting until the cache is filled.
    void LogIn() {
        PlayFabMN::Settings settings;
        settings.IsAutoLogin = true;
        settings.IsSingleOnline = false;
        _app->GetRuntime().Instantiate("PlayFabMN", [settings](Engine::Node& n) { n.AddBehaviour<PlayFabMN>(settings); });
        ASSERT_TRUE(StepUntil([] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
        _playerId = Platform::Backend::BackendClient::Default().PlayerId();
    }

    // Steps frames of `frame` seconds (letting the backend's thread answer) until `done` holds.
    bool StepUntil(const std::function<bool()>& done, float frame = 0.0f) {
        for (int i = 0; i < 20000; ++i) {
            if (done()) return true;
            _app->Step(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // A stored record as the backend keeps it, read back as items; empty when absent.
    std::vector<Item> StoredItems(const char* key) {
        auto records = _service->Store().GetUserData(_playerId, {}, false);
        if (!records.count(key)) return {};
        return Engine::Json::Value::parse(records.at(key).Value).get<std::vector<Item>>();
    }
    bool IsStored(const char* key) { return _service->Store().GetUserData(_playerId, {}, false).count(key) > 0; }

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

    BackendTest::TempDir _dir;
    std::string _oldDataHome;
    std::shared_ptr<Platform::Backend::BackendService> _service;
    std::unique_ptr<Engine::App> _app;
    std::string _playerId;
};

}  // namespace EquipmentTest
