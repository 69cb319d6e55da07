#pragma once
// ShopStandIn: what the shop asks of the missions and the reward effects until those exist; each call logs.
// The chest opening rolls and grants its items for real (the effect is only a display).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "game/main/TypeResource.h"
#include "game/main/equipment/UIEquipmentController.h"

namespace Vantor::Shop {

class ShopStandIn {
public:
    using Progress = std::vector<std::pair<std::string, int>>;  // mission name, amount

    // Adds the amounts to the missions' progress.
    static void IncreaseMissionProgress(const Progress& progress);

    // The chest opening: rolls and grants `quantity` items by the rates, then plays the effect under the
    // container toward the tab bar's equipment toggle. Returns the granted items.
    static std::vector<Inventory::Data::Item> QuickSetUpOpenChest(Engine::Node* container, int quantity,
                                                                  const Equipment::UIEquipmentController::DropRates& dropRates);
    // Seconds the chest effect runs when the tap comes after `waitForClick` seconds.
    static float CalculateTotalVfxDuration(float waitForClick);
    // Coins of the resource fly from `start` to the top bar.
    static void PlayCoinVfx(Main::TypeResource typeResource, const Engine::Node* start);
};

}  // namespace Vantor::Shop
