#include "game/main/leaderboard/LeaderboardStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Leaderboard {

std::optional<std::string> LeaderboardStandIn::GetMissionKind(const std::string& missionId) {
    Engine::Log::Info("Stand-in: no mission table, the kind of mission {} is unknown", missionId);
    return std::nullopt;
}

}  // namespace Vantor::Leaderboard
