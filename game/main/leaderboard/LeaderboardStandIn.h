#pragma once
// LeaderboardStandIn: what the leaderboards ask of the mission table until it exists; the call logs and
// answers as an empty mission table would.
#include <optional>
#include <string>

namespace Vantor::Leaderboard {

class LeaderboardStandIn {
public:
    // The kind (member name) of the mission with this id, or nothing when the table has no such mission.
    static std::optional<std::string> GetMissionKind(const std::string& missionId);
};

}  // namespace Vantor::Leaderboard
