#pragma once
// A logged-in player with the equipment state, the resource managers over the resource test table (100 gold,
// 5 diamonds, 10 energy) and a catalogue of the test's own, on a settable UTC clock: what the shop and merge
// screens run against. Screens are opened through their registered templates.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/mn/GameResourcesMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/shop/ShopScreenTemplate.h"
#include "game/main/shop/UIShopController.h"
#include "tests/game/core/mn/ResourcesFixture.h"
#include "game/main/tutorial/UITutorialController.h"
#include "tests/game/main/equipment/EquipmentFixture.h"

namespace EconomyTest {

using Core::GameResources::GameResourcesMN;
using Vantor::Main::TypeResource;
using Vantor::Main::VantorResourcesMN;

// Commons sword and cap, one uncommon boots, rares axe, helm_a and helm_b, an epic ring, a legendary plate;
// no mythic item.
inline constexpr const char* CATALOGUE = R"({
  "DefaultItemSlot": 10,
  "StartItemDatas": [],
  "Items": [
    {"Id": "sword", "Name": "Sword", "Rarity": 0, "Type": 6, "Properties": [{"Id": 1, "Value": "10"}]},
    {"Id": "cap", "Name": "Cap", "Rarity": 0, "Type": 9, "Properties": [{"Id": 15, "Value": "20"}]},
    {"Id": "boots", "Name": "Boots", "Rarity": 1, "Type": 16, "Properties": [{"Id": 15, "Value": "25"}]},
    {"Id": "axe", "Name": "Axe", "Rarity": 2, "Type": 6, "Properties": [{"Id": 1, "Value": "25"}]},
    {"Id": "helm_a", "Name": "A", "Rarity": 2, "Type": 9, "Properties": [{"Id": 13, "Value": "5"}]},
    {"Id": "helm_b", "Name": "B", "Rarity": 2, "Type": 9, "Properties": [{"Id": 15, "Value": "40"}]},
    {"Id": "ring", "Name": "Ring", "Rarity": 3, "Type": 17, "Properties": [{"Id": 1, "Value": "30"}]},
    {"Id": "plate", "Name": "Plate", "Rarity": 5, "Type": 8, "Properties": [{"Id": 15, "Value": "100"}]}
  ]
})";

// A shop offer of `quantity` of a kind for `amount` of a price kind.
inline Vantor::Shop::ItemShopData Offer(std::string id, Vantor::Shop::TypePrice price, float amount,
                                        Vantor::Shop::TypeItemSell kind, int quantity) {
    Vantor::Shop::ItemShopData offer;
    offer.Id = std::move(id);
    offer.TypePrice = price;
    offer.Price = amount;
    offer.Info.TypeItemSell = kind;
    offer.Info.QuantitySell = quantity;
    return offer;
}

class EconomyFixture : public EquipmentTest::EquipmentFixture {
protected:
    void SetUp() override {
        EquipmentFixture::SetUp();
        Inventory::ItemCollection::ResetForTests();
        Inventory::ItemCollection::Init(Inventory::ItemCollection::FromText(CATALOGUE, "economy catalogue"));
        Engine::Time::SetUtcNow(*Engine::Json::ParseDate("2026-03-01T10:00:00Z"));
        Engine::Canvas::SetScreenSize({0, 0});
        Engine::Tweens::Install(*App);
        Driver = std::make_unique<Engine::UiTestDriver>(*App);
        LogIn();
        auto data = ResourcesTest::GameTable();
        App->GetRuntime().Instantiate("Resources", [data](Engine::Node& n) {
            auto* resources = n.AddBehaviour<GameResourcesMN>();
            resources->Data = data;
            resources->SetDestroyOnLoad(false);
            n.AddBehaviour<VantorResourcesMN>(data);
        });
        Step(2);
        Vantor::Equipment::UIEquipmentController::InitState();
        // No tutorial step over the screens unless a test asks for one.
        using Vantor::Tutorial::TypeTutorial;
        Vantor::Tutorial::UITutorialController::TutorialsDone = {TypeTutorial::BuyBigChest, TypeTutorial::ChooseItemMerge};
    }
    void TearDown() override {
        Driver.reset();
        Engine::Input::Reset();
        Engine::Time::UseRealClock();
        Vantor::Tutorial::UITutorialController::TutorialsDone.clear();
        EquipmentFixture::TearDown();
    }

    static void SetBalance(TypeResource type, double value) {
        GameResourcesMN::GetGameResourceInfo(Vantor::Main::NameOf(type))->Set(value);
    }
    static double Balance(TypeResource type) { return VantorResourcesMN::GetResourceAmount(type); }
    // Steps `seconds` of game time in frames of 0.1 s, letting the backend answer.
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            App->Step(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Opens the shop screen over this table; the screen, or null.
    Vantor::Shop::UIShopController* OpenShop(std::shared_ptr<Vantor::Shop::ShopDataSO> table) {
        Vantor::Shop::ShopScreenTemplate::Register(std::move(table));
        Vantor::Shop::UIShopController::Open();
        Step(2);
        return Vantor::Shop::UIShopController::Instance().Get();
    }
    void CloseShop() {
        Vantor::Shop::UIShopController::Close();
        Step();
    }

    std::unique_ptr<Engine::UiTestDriver> Driver;
};

}  // namespace EconomyTest
