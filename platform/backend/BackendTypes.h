#pragma once
// The backend's data as the client API and the wire carry it: records, profiles, statistics, leaderboard
// rows, the login payload and the error object. Member names are the wire's.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Platform::Backend {

// Who may read a user-data record: the owner only, or every player.
enum class UserDataPermission { Private = 0, Public = 1 };

const char* PermissionName(UserDataPermission permission);
// "Public" or "Private" (any letter case); nothing for other texts.
std::optional<UserDataPermission> ParsePermission(std::string_view text);

// One user-data record: the stored text, the server's time of its last write and who may read it.
struct UserDataRecord {
    std::string Value;
    Engine::DateTime LastUpdated{};
    UserDataPermission Permission = UserDataPermission::Private;
};

// One purchase in real money as the store recorded it: the game's own id of the purchase, the store product
// and its price in US cents, stamped with the service's time.
struct PurchaseRecord {
    std::string PurchaseId;
    std::string ProductId;
    int PriceCents = 0;
    Engine::DateTime Purchased{};
};

// One statistic of a player: name, value and version (counts the writes).
struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
    unsigned Version = 0;
};

// The public face of a player.
struct PlayerProfileModel {
    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
    std::vector<StatisticValue> Statistics;
};

struct UserTitleInfo {
    std::string DisplayName;
};

struct UserPrivateAccountInfo {
    std::string Email;
};

// Account data. Other players only ever see PlayFabId and TitleInfo.DisplayName.
struct UserAccountInfo {
    std::string PlayFabId;
    UserTitleInfo TitleInfo;
    UserPrivateAccountInfo PrivateInfo;
};

// One item the backend keeps for a player (the game keeps its items in user data; stays empty).
struct ItemInstance {
    std::string ItemId;
    std::string ItemInstanceId;
};

// What the profile part of a combined-info request shows.
struct PlayerProfileViewConstraints {
    bool ShowDisplayName = false;
    bool ShowStatistics = false;
    bool ShowAvatarUrl = false;
};

// Which parts of the player's data a login answers with.
struct GetPlayerCombinedInfoRequestParams {
    bool GetUserVirtualCurrency = false;
    bool GetPlayerProfile = false;
    bool GetPlayerStatistics = false;
    bool GetTitleData = false;
    bool GetUserAccountInfo = false;
    bool GetUserData = false;
    bool GetUserInventory = false;
    PlayerProfileViewConstraints ProfileConstraints;
};

// The parts a login brought; a part not asked for is absent.
struct GetPlayerCombinedInfoResultPayload {
    std::optional<UserAccountInfo> AccountInfo;
    std::optional<std::map<std::string, UserDataRecord>> UserData;
    std::optional<std::map<std::string, std::string>> TitleData;
    std::optional<std::vector<StatisticValue>> PlayerStatistics;
    std::optional<PlayerProfileModel> PlayerProfile;
    std::optional<std::map<std::string, int>> UserVirtualCurrency;
    std::optional<std::vector<ItemInstance>> UserInventory;
};

struct LoginResult {
    std::string SessionTicket;
    std::string PlayFabId;
    bool NewlyCreated = false;
    GetPlayerCombinedInfoResultPayload InfoResultPayload;
};

// One row of a leaderboard; Position is 0-based.
struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::string DisplayName;
    int StatValue = 0;
    int Position = 0;
};

// A failed call: HTTP code, error name and number, message and per-field details.
struct BackendError {
    int HttpCode = 400;
    std::string Error;
    int ErrorCode = 0;
    std::string ErrorMessage;
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    double RetryAfterSeconds = 0;  // set with HttpCode 429

    // The message followed by each detail, for logs.
    std::string GenerateErrorReport() const;
};

void to_json(Engine::Json::Value& j, UserDataPermission p);
void from_json(const Engine::Json::Value& j, UserDataPermission& p);

VANTOR_JSON(UserDataRecord, Value, LastUpdated, Permission)
VANTOR_JSON(PurchaseRecord, PurchaseId, ProductId, PriceCents, Purchased)
VANTOR_JSON(StatisticValue, StatisticName, Value, Version)
VANTOR_JSON(PlayerProfileModel, PlayerId, DisplayName, AvatarUrl, Statistics)
VANTOR_JSON(UserTitleInfo, DisplayName)
VANTOR_JSON(UserPrivateAccountInfo, Email)
VANTOR_JSON(UserAccountInfo, PlayFabId, TitleInfo, PrivateInfo)
VANTOR_JSON(ItemInstance, ItemId, ItemInstanceId)
VANTOR_JSON(PlayerProfileViewConstraints, ShowDisplayName, ShowStatistics, ShowAvatarUrl)
VANTOR_JSON(GetPlayerCombinedInfoRequestParams, GetUserVirtualCurrency, GetPlayerProfile, GetPlayerStatistics,
            GetTitleData, GetUserAccountInfo, GetUserData, GetUserInventory, ProfileConstraints)
VANTOR_JSON(GetPlayerCombinedInfoResultPayload, AccountInfo, UserData, TitleData, PlayerStatistics, PlayerProfile,
            UserVirtualCurrency, UserInventory)
VANTOR_JSON(LoginResult, SessionTicket, PlayFabId, NewlyCreated, InfoResultPayload)
VANTOR_JSON(PlayerLeaderboardEntry, PlayFabId, DisplayName, StatValue, Position)

}  // namespace Platform::Backend
