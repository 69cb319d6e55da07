/*
 * The rarity recount writes one info line; no total is read or changed.
 */
#include "game/main/equipment/EquipmentFeedsStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Equipment {

void EquipmentFeedsStandIn::UpdateTotalRarity() { Engine::Log::Info("Stand-in: update total rarity"); }

}  // namespace Vantor::Equipment
