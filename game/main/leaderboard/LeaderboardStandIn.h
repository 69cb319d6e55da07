#pragma once
// LeaderboardStandIn: what the leaderboards ask of the rune state until it exists; each call logs and answers
// as a player without runes would.
#include <string>

namespace Vantor::Leaderboard {

class LeaderboardStandIn {
public:
    // The sum of the rarity values of the player's equipped runes.
    static int EquipmentRunesRarity();
    // Shows a profile's "EQUIPMENT_RUNES" record (its JSON text) in the rune views.
    static void LoadProfileRunes(const std::string& runesText);
};

}  // namespace Vantor::Leaderboard
