#pragma once
// MissionData: one authored mission of the mission table: its key, text, what it counts, its list, how much
// it needs and what it pays (RewardMissionInfo; Rarity is read by item and rune rewards only).
#include <string>

#include "engine/core/Json.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/mission/TypeMission.h"
#include "game/main/mission/TypeMissionCategory.h"
#include "game/main/mission/TypeRewardMission.h"

namespace Vantor::Missions {

struct RewardMissionInfo {
    Missions::TypeRewardMission TypeRewardMission = Missions::TypeRewardMission::Gold;
    int Quantity = 0;
    Inventory::Enums::ItemRarity Rarity = Inventory::Enums::ItemRarity::Common;
};
VANTOR_JSON(RewardMissionInfo, TypeRewardMission, Quantity, Rarity)

struct MissionData {
    std::string ID;  // unique; also the key of the player's progress record
    std::string Description;
    Missions::TypeMission TypeMission = Missions::TypeMission::CompleteDaily;
    Missions::TypeMissionCategory TypeMissionCategory = Missions::TypeMissionCategory::Daily;
    int QuantityRequired = 1;
    Missions::RewardMissionInfo RewardMissionInfo;
};
VANTOR_JSON(MissionData, ID, Description, TypeMission, TypeMissionCategory, QuantityRequired,
            RewardMissionInfo)

}  // namespace Vantor::Missions
