#pragma once
// BackendClient: the game's one way to its player-account backend. Every call is asynchronous; its success
// or error callback runs later on the main loop (Engine::MainThreadQueue), never inside the call. The client
// keeps the session ticket of the last login and sends it with every other call. Implementations only carry
// a call to the service and back (EmbeddedBackend in-process, HttpBackendClient over HTTP); calls go out one
// after another on the client's own thread, in call order.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/BackendRequests.h"
#include "platform/backend/BackendService.h"

namespace Platform::Backend {

using ErrorCallback = std::function<void(const BackendError&)>;
template <typename T>
using ResultCallback = std::function<void(const T&)>;
using DoneCallback = std::function<void()>;

class BackendClient {
public:
    virtual ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    void LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                           ErrorCallback onError);
    void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request, ResultCallback<LoginResult> onSuccess,
                               ErrorCallback onError);
    // Creates an e-mail account and logs in with it.
    void RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                             ResultCallback<RegisterPlayFabUserResult> onSuccess, ErrorCallback onError);
    void UpdateUserTitleDisplayName(const std::string& displayName, ResultCallback<std::string> onSuccess,
                                    ErrorCallback onError);
    // Own account when `playerId` is empty; of another account only the id and display name come back.
    void GetAccountInfo(const std::string& playerId, ResultCallback<UserAccountInfo> onSuccess, ErrorCallback onError);
    // The callback gets the player's new data version.
    void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<int> onSuccess, ErrorCallback onError);
    void GetUserData(const GetUserDataRequest& request,
                     ResultCallback<std::map<std::string, UserDataRecord>> onSuccess, ErrorCallback onError);
    void GetTitleData(const std::vector<std::string>& keys,
                      ResultCallback<std::map<std::string, std::string>> onSuccess, ErrorCallback onError);
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, DoneCallback onSuccess,
                                ErrorCallback onError);
    void GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onSuccess, ErrorCallback onError);
    void GetLeaderboard(const GetLeaderboardRequest& request,
                        ResultCallback<std::vector<PlayerLeaderboardEntry>> onSuccess, ErrorCallback onError);
    void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    ResultCallback<std::vector<PlayerLeaderboardEntry>> onSuccess,
                                    ErrorCallback onError);
    void WritePlayerEvent(const WriteClientPlayerEventRequest& request, DoneCallback onSuccess, ErrorCallback onError);
    // The callback gets the function's result object.
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request, ResultCallback<Engine::Json::Value> onSuccess,
                            ErrorCallback onError);
    // The callbacks get the new balance.
    void AddUserVirtualCurrency(const std::string& code, int amount, ResultCallback<int> onSuccess,
                                ErrorCallback onError);
    void SubtractUserVirtualCurrency(const std::string& code, int amount, ResultCallback<int> onSuccess,
                                     ErrorCallback onError);

    // Records a purchase in real money; the callback gets whether this call recorded it (false: a purchase of
    // that id was recorded before, so its goods were already granted).
    void RecordPurchase(const RecordPurchaseRequest& request, ResultCallback<bool> onSuccess, ErrorCallback onError);

    // True once a login or registration answered with a session ticket, until ForgetAllCredentials.
    bool IsClientLoggedIn() const { return !_ticket.empty(); }
    const std::string& PlayerId() const { return _playerId; }
    // Logs out: drops the ticket, so every later call needs a new login.
    void ForgetAllCredentials();
    // False while the device has no way to reach the service.
    virtual bool IsReachable() const = 0;

    // The game's client: set by the app at start; the embedded backend over the data folder's file when unset.
    static BackendClient& Default();
    static bool HasDefault();
    static void SetDefault(std::unique_ptr<BackendClient> client);
    // "http://HOST:PORT" gives an HTTP client; empty gives the embedded backend in the data folder.
    static std::unique_ptr<BackendClient> Create(const std::string& address);

protected:
    BackendClient();
    // Carries one call to the service: runs on the client's thread. Never throws.
    virtual ServiceResponse Transport(const std::string& method, const std::string& ticket, const std::string& body) = 0;
    // Ends the client's thread after the calls already queued. Deriving classes call it in their destructor.
    void StopWorker();

private:
    using Reply = std::function<void(const Engine::Json::Value& data)>;
    void Send(const std::string& method, const Engine::Json::Value& body, Reply onData, ErrorCallback onError);
    template <typename T>
    void SendFor(const std::string& method, const Engine::Json::Value& body, ResultCallback<T> onSuccess,
                 ErrorCallback onError, const char* member);
    // A call that answers with a session ticket (logins, registration): the client keeps it.
    template <typename T>
    void Login(const std::string& method, const Engine::Json::Value& body, ResultCallback<T> onSuccess,
               ErrorCallback onError);
    void WorkerLoop();

    std::string _ticket;
    std::string _playerId;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // callbacks of a destroyed client are dropped
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace Platform::Backend
