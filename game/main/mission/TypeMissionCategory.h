#pragma once
// TypeMissionCategory: the list a mission belongs to: daily missions start again each UTC day, achievements
// last. Stored as its integer value.
namespace Vantor::Missions {

enum class TypeMissionCategory { Daily = 0, Achievement = 1 };

inline bool IsValid(TypeMissionCategory category) {
    return category == TypeMissionCategory::Daily || category == TypeMissionCategory::Achievement;
}

}  // namespace Vantor::Missions
