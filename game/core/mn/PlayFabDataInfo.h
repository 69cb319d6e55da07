#pragma once
// PlayFabDataInfo: the cached copy of the player's backend data, stored whole under "PLAYFAB_DATA_INFO".
// The nested objects keep the backend client's member names.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "platform/backend/BackendTypes.h"

namespace Core::PlayFab {

struct PlayFabDataInfo {
    Platform::Backend::PlayerProfileModel Profile;
    std::vector<Platform::Backend::StatisticValue> StatisticValues;
    Platform::Backend::UserAccountInfo AccountInfo;
    std::vector<Platform::Backend::ItemInstance> Inventory;
    std::map<std::string, std::string> TitleData;                         // key → JSON text
    std::map<std::string, Platform::Backend::UserDataRecord> UserData;   // key → record
    std::map<std::string, int> UserVirtualCurrency;                       // code → balance
};

VANTOR_JSON(PlayFabDataInfo, Profile, StatisticValues, AccountInfo, Inventory, TitleData, UserData, UserVirtualCurrency)

}  // namespace Core::PlayFab
