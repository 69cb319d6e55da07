#pragma once
// Mission: the player's progress on one mission, stored in the "DAILY_MISSIONS" and "ACHIEVEMENT_MISSIONS"
// records as {"ID", "QuantityProgress", "IsClaimed"}. Progress keeps counting after the claim and is not
// capped at the amount required.
#include <string>
#include <utility>

#include "engine/core/Json.h"
#include "game/main/mission/MissionData.h"

namespace Vantor::Missions {

struct Mission {
    std::string ID;
    int QuantityProgress = 0;
    bool IsClaimed = false;

    Mission() = default;
    Mission(std::string id, int quantityProgress) : ID(std::move(id)), QuantityProgress(quantityProgress) {}

    // The definition of the installed mission table with this ID; null when there is none.
    const MissionData* Data() const;
};
VANTOR_JSON(Mission, ID, QuantityProgress, IsClaimed)

}  // namespace Vantor::Missions
