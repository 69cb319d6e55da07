#pragma once
// LeaderboardStandIn: what the leaderboards ask of the rune state and the mission table until those exist;
// each call logs and answers as a player without runes and an empty mission table would.
#include <optional>
#include <string>

namespace Vantor::Leaderboard {

class LeaderboardStandIn {
public:
    // The sum of the rarity values of the player's equipped runes.
    static int EquipmentRunesRarity();
    // Shows a profile's "EQUIPMENT_RUNES" record (its JSON text) in the rune views.
    static void LoadProfileRunes(const std::string& runesText);
    // The kind (member name) of the mission with this id, or nothing when the table has no such mission.
    static std::optional<std::string> GetMissionKind(const std::string& missionId);
};

}  // namespace Vantor::Leaderboard
