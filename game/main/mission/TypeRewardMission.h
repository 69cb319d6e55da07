#pragma once
// TypeRewardMission: what a mission pays: a resource, random items or random runes. Stored as its integer
// value.
namespace Vantor::Missions {

enum class TypeRewardMission { Gold = 0, Diamond = 1, Energy = 2, Exp = 3, Item = 4, Rune = 5 };

inline bool IsValid(TypeRewardMission type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) <= static_cast<int>(TypeRewardMission::Rune);
}

}  // namespace Vantor::Missions
