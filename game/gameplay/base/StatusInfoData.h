#pragma once
// StatusInfoData: the load-time checks of a stats block written in a data table (hero, monsters).
#include <string>

#include "engine/core/Assets.h"
#include "game/gameplay/base/StatusInfo.h"

namespace Vantor::GamePlay {

// Reports stats the battle cannot use under `field` ("Status"): a negative damage, range, defense, mana or
// critical damage. Warns about legal but odd ones: a chance outside 0 to 1 (above 1 it always happens) and a
// negative regeneration.
void ValidateStatusData(const StatusInfo& status, const std::string& field, Engine::ValidationReport& report);
// Warns about a negative growth per level (the stat shrinks as the creature levels up).
void ValidateStatusGrowth(const StatusInfo& growth, const std::string& field,
                          Engine::ValidationReport& report);

}  // namespace Vantor::GamePlay
