/*
 * Finds the definition behind a progress record by its ID; null while no table is installed.
 */
#include "game/main/mission/Mission.h"

#include "game/main/mission/MissionDataSO.h"

namespace Vantor::Missions {

const MissionData* Mission::Data() const {
    const auto& table = MissionDataSO::Instance();
    return table ? table->GetMissionData(ID) : nullptr;
}

}  // namespace Vantor::Missions
