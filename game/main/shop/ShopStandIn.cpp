#include "game/main/shop/ShopStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Shop {

void ShopStandIn::IncreaseMissionProgress(const Progress& progress) {
    for (const auto& [mission, amount] : progress) Engine::Log::Info("Stand-in: mission {} + {}", mission, amount);
}

std::vector<Inventory::Data::Item> ShopStandIn::QuickSetUpOpenChest(
    Engine::Node* container, int quantity, const Equipment::UIEquipmentController::DropRates& dropRates) {
    auto items = Equipment::UIEquipmentController::AddRandomInventoryItems(quantity, dropRates);
    Engine::Log::Info("Stand-in: chest effect of {} items under {}", items.size(), container ? container->Name() : "-");
    return items;
}

float ShopStandIn::CalculateTotalVfxDuration(float waitForClick) { return 1.0f + 1.0f + 0.5f + waitForClick; }

void ShopStandIn::PlayCoinVfx(Main::TypeResource typeResource, const Engine::Node* start) {
    Engine::Log::Info("Stand-in: {} coins fly from {}", Main::NameOf(typeResource), start ? start->Name() : "-");
}

}  // namespace Vantor::Shop
