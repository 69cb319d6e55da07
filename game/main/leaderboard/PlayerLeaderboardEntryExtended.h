#pragma once
// PlayerLeaderboardEntryExtended: one backend leaderboard row with the board it was read from.
#include <utility>

#include "game/main/leaderboard/TypeLeaderboardCategory.h"
#include "platform/backend/BackendTypes.h"

namespace Vantor::Leaderboard {

struct PlayerLeaderboardEntryExtended {
    Platform::Backend::PlayerLeaderboardEntry Entry;
    TypeLeaderboardCategory Category = TypeLeaderboardCategory::TotalGold;

    PlayerLeaderboardEntryExtended() = default;
    PlayerLeaderboardEntryExtended(Platform::Backend::PlayerLeaderboardEntry entry, TypeLeaderboardCategory category)
        : Entry(std::move(entry)), Category(category) {}
};

}  // namespace Vantor::Leaderboard
