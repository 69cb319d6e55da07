#pragma once
// BackendService: the player-account service that both the embedded backend and vantor-backend run. One
// call is a method name, the caller's session ticket (may be empty) and a JSON body; the answer is an HTTP
// code and a success or error envelope. Checks the ticket, sizes, names and ownership on every call; the
// store changes only on a fully valid call. Thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/backend/BackendClock.h"
#include "platform/backend/BackendLimits.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/FaultInjector.h"

namespace Platform::Backend {

struct ServiceResponse {
    int HttpCode = 200;
    std::string Body;
};

class BackendService {
public:
    explicit BackendService(std::shared_ptr<BackendStore> store, BackendLimits limits = {});

    ServiceResponse Handle(std::string_view method, std::string_view ticket, std::string_view body);

    // Admin side (the vantor-backend commands, tests); never reachable through Handle.
    void AdminSetTitleData(const std::string& key, const std::string& value);
    // Adds `count` bot players with names, statistics and Public records; returns their ids.
    std::vector<std::string> SeedBots(int count, unsigned seed = 1);

    BackendStore& Store() { return *_store; }
    BackendClock& Clock() { return _clock; }
    FaultInjector& Faults() { return _faults; }
    const BackendLimits& Limits() const { return _limits; }

private:
    class Call;
    using Handler = Engine::Json::Value (BackendService::*)(Call&);

    Engine::Json::Value LoginWithCustomID(Call& call);
    Engine::Json::Value LoginWithEmailAddress(Call& call);
    Engine::Json::Value RegisterPlayFabUser(Call& call);
    Engine::Json::Value UpdateUserTitleDisplayName(Call& call);
    Engine::Json::Value GetAccountInfo(Call& call);
    Engine::Json::Value UpdateUserData(Call& call);
    Engine::Json::Value GetUserData(Call& call);
    Engine::Json::Value GetTitleData(Call& call);
    Engine::Json::Value UpdatePlayerStatistics(Call& call);
    Engine::Json::Value GetPlayerStatistics(Call& call);
    Engine::Json::Value GetLeaderboard(Call& call);
    Engine::Json::Value GetLeaderboardAroundPlayer(Call& call);
    Engine::Json::Value WritePlayerEvent(Call& call);
    Engine::Json::Value ExecuteCloudScript(Call& call);
    Engine::Json::Value AddUserVirtualCurrency(Call& call);
    Engine::Json::Value SubtractUserVirtualCurrency(Call& call);
    Engine::Json::Value RecordPurchase(Call& call);

    Engine::Json::Value LoginAnswer(Call& call, const StoredPlayer& player, bool newlyCreated);
    Engine::Json::Value AdjustCurrency(Call& call, int sign);
    std::string Authenticate(std::string_view ticket);
    void Throttle(const std::string& playerId);
    std::string HashPassword(const std::string& password) const;

    std::shared_ptr<BackendStore> _store;
    BackendLimits _limits;
    BackendClock _clock;
    FaultInjector _faults;
    std::map<std::string, Handler, std::less<>> _handlers;
    std::mutex _throttleMutex;
    std::map<std::string, std::pair<int64_t, int>> _callsThisMinute;  // player → (minute, calls)
};

}  // namespace Platform::Backend
