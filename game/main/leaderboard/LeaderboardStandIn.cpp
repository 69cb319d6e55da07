/*
 * Each call only writes a log line and keeps nothing: rarity totals gain 0, and a profile's rune
 * text is measured but not parsed.
 */
#include "game/main/leaderboard/LeaderboardStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Leaderboard {

int LeaderboardStandIn::EquipmentRunesRarity() {
    Engine::Log::Info("Stand-in: no rune state, the equipped runes add no rarity");
    return 0;
}

void LeaderboardStandIn::LoadProfileRunes(const std::string& runesText) {
    Engine::Log::Info("Stand-in: profile runes are not shown yet ({} bytes of runes)", runesText.size());
}

}  // namespace Vantor::Leaderboard
