#pragma once
// TypeNotification: the red-dot channels of the hub, one on/off state each.
namespace Vantor::Notification {

enum class TypeNotification {
    DailyReward = 0,
    MissionDaily = 1,
    MissionAchievement = 2,
    NewEquipment = 3,
    NewRune = 4,
    NewMap = 5,
};

}  // namespace Vantor::Notification
