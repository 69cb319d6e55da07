/*
 * Writes one log line per pair and stores nothing; an empty list logs nothing.
 */
#include "game/main/shop/ShopStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Shop {

void ShopStandIn::IncreaseMissionProgress(const Progress& progress) {
    for (const auto& [mission, amount] : progress) Engine::Log::Info("Stand-in: mission {} + {}", mission, amount);
}

}  // namespace Vantor::Shop
