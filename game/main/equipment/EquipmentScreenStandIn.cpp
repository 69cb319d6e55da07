#include "game/main/equipment/EquipmentScreenStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Equipment {

void EquipmentScreenStandIn::OpenMerge() { Engine::Log::Info("Stand-in: open the merge screen"); }

}  // namespace Vantor::Equipment
