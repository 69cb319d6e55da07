#pragma once
// Request bodies of the client API, as the wire carries them. Absent optional fields go out as null, which
// the service reads as not given.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

struct LoginWithCustomIDRequest {
    std::string CustomId;
    bool CreateAccount = false;
    GetPlayerCombinedInfoRequestParams InfoRequestParameters;
};

struct LoginWithEmailAddressRequest {
    std::string Email;
    std::string Password;
    GetPlayerCombinedInfoRequestParams InfoRequestParameters;
};

struct RegisterPlayFabUserRequest {
    std::string Email;
    std::string Password;
    std::optional<std::string> DisplayName;
};

struct RegisterPlayFabUserResult {
    std::string PlayFabId;
    std::string SessionTicket;
};

struct UpdateUserDataRequest {
    std::map<std::string, std::string> Data;
    std::optional<std::vector<std::string>> KeysToRemove;
    std::optional<UserDataPermission> Permission;  // the service's default (Private) when absent
};

struct GetUserDataRequest {
    std::optional<std::string> PlayFabId;  // another player's id; the caller's own records when absent
    std::optional<std::vector<std::string>> Keys;
};

struct StatisticUpdate {
    std::string StatisticName;
    int Value = 0;
};

struct GetLeaderboardRequest {
    std::string StatisticName;
    int StartPosition = 0;
    int MaxResultsCount = 10;
};

struct GetLeaderboardAroundPlayerRequest {
    std::string StatisticName;
    int MaxResultsCount = 10;
    std::optional<std::string> PlayFabId;
};

struct WriteClientPlayerEventRequest {
    std::string EventName;
    Engine::Json::Value Body = Engine::Json::Value::object();
    std::optional<Engine::DateTime> Timestamp;
};

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    Engine::Json::Value FunctionParameter = Engine::Json::Value::object();
};

// A purchase in real money to record before its goods are granted; PurchaseId names it, so recording the
// same purchase again changes nothing.
struct RecordPurchaseRequest {
    std::string PurchaseId;
    std::string ProductId;
    int PriceCents = 0;
};

VANTOR_JSON(RecordPurchaseRequest, PurchaseId, ProductId, PriceCents)
VANTOR_JSON(LoginWithCustomIDRequest, CustomId, CreateAccount, InfoRequestParameters)
VANTOR_JSON(LoginWithEmailAddressRequest, Email, Password, InfoRequestParameters)
VANTOR_JSON(RegisterPlayFabUserRequest, Email, Password, DisplayName)
VANTOR_JSON(RegisterPlayFabUserResult, PlayFabId, SessionTicket)
VANTOR_JSON(UpdateUserDataRequest, Data, KeysToRemove, Permission)
VANTOR_JSON(GetUserDataRequest, PlayFabId, Keys)
VANTOR_JSON(StatisticUpdate, StatisticName, Value)
VANTOR_JSON(GetLeaderboardRequest, StatisticName, StartPosition, MaxResultsCount)
VANTOR_JSON(GetLeaderboardAroundPlayerRequest, StatisticName, MaxResultsCount, PlayFabId)
VANTOR_JSON(WriteClientPlayerEventRequest, EventName, Body, Timestamp)
VANTOR_JSON(ExecuteCloudScriptRequest, FunctionName, FunctionParameter)

}  // namespace Platform::Backend
