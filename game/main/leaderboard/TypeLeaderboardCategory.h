#pragma once
// TypeLeaderboardCategory: the three leaderboards, each ranking players by one backend statistic.
namespace Vantor::Leaderboard {

enum class TypeLeaderboardCategory { TotalGold = 0, TotalDiamond = 1, TotalRarity = 2 };

}  // namespace Vantor::Leaderboard
