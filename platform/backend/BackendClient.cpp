/*
 * Queues each backend call as a job, carries the jobs out one by one on a worker thread and posts
 * each answer to the main loop. The typed methods build a JSON body and go through SendFor, Login
 * or Send, which differ in what they read from the answer's "data" member. The queue and stop flag
 * are shared with the worker under the mutex. The ticket and player id have no lock, so calls
 * belong on the main loop's thread, where the replies also run.
 */
#include "platform/backend/BackendClient.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/device/DevicePaths.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/HttpBackendClient.h"

namespace Platform::Backend {

using Engine::Json::Value;

namespace {

// A function-local static is built on first use, so the slot is ready even if another static's
// constructor asks for it.
std::unique_ptr<BackendClient>& DefaultSlot() {
    static std::unique_ptr<BackendClient> client;
    return client;
}

template <typename T>
Value ToJson(const T& request) {
    Value json;
    // Called unqualified so that argument-dependent lookup finds the overload declared beside each
    // request type.
    to_json(json, request);
    return json;
}

}  // namespace

BackendClient::BackendClient() = default;

// The deriving part is already gone here and Transport can no longer be called, so a deriving
// destructor must have stopped the worker before; this call then finds nothing to join.
BackendClient::~BackendClient() { StopWorker(); }

void BackendClient::StopWorker() {
    {
        std::lock_guard lock(_mutex);
        if (!_worker.joinable()) return;
        // Set under the mutex, so the worker cannot miss the change between testing its condition
        // and going to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    // Joined with the mutex released, because the worker needs it to take the remaining jobs. This
    // blocks until they have all run.
    _worker.join();
}

void BackendClient::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
            // Empty after the wait means stopping was asked for. With two jobs queued at that
            // moment, both still run before the thread ends.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs without the lock, so callers can queue more work during a slow transport.
        job();
    }
}

void BackendClient::Send(const std::string& method, const Value& body, Reply onData, ErrorCallback onError) {
    // The ticket is copied when the call is made, not when it goes out. A call queued right behind
    // a login still carries the old ticket, so wait for the login's success callback first.
    std::string ticket = _ticket;
    std::string text = Engine::Json::Dump(body);
    // The job may use the client because the worker is joined before the client is gone. The
    // posted reply can run after that, so it tests this token before touching anything.
    std::weak_ptr<int> alive = _alive;
    auto job = [this, method, ticket, text, alive, onData = std::move(onData), onError = std::move(onError)] {
        ServiceResponse response = Transport(method, ticket, text);
        Engine::MainThreadQueue::Post([alive, response, onData, onError] {
            if (alive.expired()) return;
            BackendError error;
            if (response.HttpCode == 200) {
                // With exceptions turned off, malformed text gives a discarded value, which is not
                // an object and so ends in the unreadable-answer error below.
                Value envelope = Value::parse(response.Body, nullptr, false);
                if (envelope.is_object() && envelope.contains("data")) {
                    // Covers both reading the result and the caller's success callback, so an
                    // exception from either one reaches onError.
                    try {
                        onData(envelope["data"]);
                        return;
                    } catch (const std::exception& e) {
                        error = MakeError(BackendErrorKind::InternalServerError,
                                          std::string("The backend's answer could not be read: ") + e.what());
                    }
                } else {
                    error = MakeError(BackendErrorKind::InternalServerError, "The backend's answer could not be read");
                }
            } else {
                error = ParseErrorEnvelope(response.HttpCode, response.Body);
            }
            if (onError) onError(error);
        });
    };
    {
        std::lock_guard lock(_mutex);
        // Started by the first call rather than in the constructor, when the deriving class that
        // supplies Transport would not exist yet.
        if (!_worker.joinable()) _worker = std::thread([this] { WorkerLoop(); });
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

// Converts one named member of the data, or all of it when `member` is null. For GetLeaderboard,
// {"Leaderboard": [...]} yields just the array. A missing member makes at() throw, which Send
// reports as an error. The pointer is kept until the reply, so pass a string literal.
template <typename T>
void BackendClient::SendFor(const std::string& method, const Value& body, ResultCallback<T> onSuccess,
                            ErrorCallback onError, const char* member) {
    Send(
        method, body,
        [onSuccess = std::move(onSuccess), member](const Value& data) {
            T result{};
            const Value& part = member ? data.at(member) : data;
            part.get_to(result);
            if (onSuccess) onSuccess(result);
        },
        std::move(onError));
}

template <typename T>
void BackendClient::Login(const std::string& method, const Value& body, ResultCallback<T> onSuccess,
                          ErrorCallback onError) {
    Send(
        method, body,
        [this, onSuccess = std::move(onSuccess)](const Value& data) {
            T result;
            data.get_to(result);
            // Stored before the callback runs, so the callback can make calls that already carry
            // the new ticket.
            _ticket = result.SessionTicket;
            _playerId = result.PlayFabId;
            if (onSuccess) onSuccess(result);
        },
        std::move(onError));
}

void BackendClient::LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
    Login("LoginWithCustomID", ToJson(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                          ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    Login("LoginWithEmailAddress", ToJson(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                                        ResultCallback<RegisterPlayFabUserResult> onSuccess, ErrorCallback onError) {
    Login("RegisterPlayFabUser", ToJson(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::UpdateUserTitleDisplayName(const std::string& displayName, ResultCallback<std::string> onSuccess,
                                               ErrorCallback onError) {
    SendFor<std::string>("UpdateUserTitleDisplayName", Value{{"DisplayName", displayName}}, std::move(onSuccess),
                         std::move(onError), "DisplayName");
}

void BackendClient::GetAccountInfo(const std::string& playerId, ResultCallback<UserAccountInfo> onSuccess,
                                   ErrorCallback onError) {
    Value body = Value::object();
    if (!playerId.empty()) body["PlayFabId"] = playerId;
    SendFor<UserAccountInfo>("GetAccountInfo", body, std::move(onSuccess), std::move(onError), "AccountInfo");
}

void BackendClient::UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<int> onSuccess,
                                   ErrorCallback onError) {
    SendFor<int>("UpdateUserData", ToJson(request), std::move(onSuccess), std::move(onError), "DataVersion");
}

void BackendClient::GetUserData(const GetUserDataRequest& request,
                                ResultCallback<std::map<std::string, UserDataRecord>> onSuccess,
                                ErrorCallback onError) {
    SendFor<std::map<std::string, UserDataRecord>>("GetUserData", ToJson(request), std::move(onSuccess),
                                                   std::move(onError), "Data");
}

void BackendClient::GetTitleData(const std::vector<std::string>& keys,
                                 ResultCallback<std::map<std::string, std::string>> onSuccess, ErrorCallback onError) {
    Value body = Value::object();
    // With no keys the field is left out, not sent as an empty list.
    if (!keys.empty()) body["Keys"] = keys;
    SendFor<std::map<std::string, std::string>>("GetTitleData", body, std::move(onSuccess), std::move(onError), "Data");
}

void BackendClient::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, DoneCallback onSuccess,
                                           ErrorCallback onError) {
    Value list = Value::array();
    for (const auto& statistic : statistics) list.push_back(ToJson(statistic));
    // The content of the answer is ignored, but Send still requires a "data" member before it
    // counts as success.
    Send(
        "UpdatePlayerStatistics", Value{{"Statistics", list}},
        [onSuccess = std::move(onSuccess)](const Value&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void BackendClient::GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onSuccess, ErrorCallback onError) {
    SendFor<std::vector<StatisticValue>>("GetPlayerStatistics", Value::object(), std::move(onSuccess),
                                         std::move(onError), "Statistics");
}

void BackendClient::GetLeaderboard(const GetLeaderboardRequest& request,
                                   ResultCallback<std::vector<PlayerLeaderboardEntry>> onSuccess,
                                   ErrorCallback onError) {
    SendFor<std::vector<PlayerLeaderboardEntry>>("GetLeaderboard", ToJson(request), std::move(onSuccess),
                                                 std::move(onError), "Leaderboard");
}

void BackendClient::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                               ResultCallback<std::vector<PlayerLeaderboardEntry>> onSuccess,
                                               ErrorCallback onError) {
    SendFor<std::vector<PlayerLeaderboardEntry>>("GetLeaderboardAroundPlayer", ToJson(request), std::move(onSuccess),
                                                 std::move(onError), "Leaderboard");
}

void BackendClient::WritePlayerEvent(const WriteClientPlayerEventRequest& request, DoneCallback onSuccess,
                                     ErrorCallback onError) {
    Send(
        "WritePlayerEvent", ToJson(request),
        [onSuccess = std::move(onSuccess)](const Value&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void BackendClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                       ResultCallback<Value> onSuccess, ErrorCallback onError) {
    // The null member hands over the whole data value unchanged.
    SendFor<Value>("ExecuteCloudScript", ToJson(request), std::move(onSuccess), std::move(onError), nullptr);
}

void BackendClient::AddUserVirtualCurrency(const std::string& code, int amount, ResultCallback<int> onSuccess,
                                           ErrorCallback onError) {
    SendFor<int>("AddUserVirtualCurrency", Value{{"VirtualCurrency", code}, {"Amount", amount}}, std::move(onSuccess),
                 std::move(onError), "Balance");
}

void BackendClient::SubtractUserVirtualCurrency(const std::string& code, int amount, ResultCallback<int> onSuccess,
                                                ErrorCallback onError) {
    SendFor<int>("SubtractUserVirtualCurrency", Value{{"VirtualCurrency", code}, {"Amount", amount}},
                 std::move(onSuccess), std::move(onError), "Balance");
}

void BackendClient::RecordPurchase(const RecordPurchaseRequest& request, ResultCallback<bool> onSuccess,
                                   ErrorCallback onError) {
    SendFor<bool>("RecordPurchase", ToJson(request), std::move(onSuccess), std::move(onError), "NewlyRecorded");
}

// Calls already queued keep the ticket they copied, and a login still under way sets both fields
// again when it succeeds.
void BackendClient::ForgetAllCredentials() {
    _ticket.clear();
    _playerId.clear();
}

BackendClient& BackendClient::Default() {
    auto& slot = DefaultSlot();
    if (!slot) slot = Create("");
    return *slot;
}

// Only looks at the slot, whereas Default() would create a client.
bool BackendClient::HasDefault() { return DefaultSlot() != nullptr; }

// Replacing a client destroys the old one: its queued calls finish first, their pending callbacks
// are dropped, and references taken earlier from Default() become invalid.
void BackendClient::SetDefault(std::unique_ptr<BackendClient> client) { DefaultSlot() = std::move(client); }

std::unique_ptr<BackendClient> BackendClient::Create(const std::string& address) {
    if (!address.empty()) return std::make_unique<HttpBackendClient>(address);
    return std::make_unique<EmbeddedBackend>(Engine::DevicePaths::DataDir() / EmbeddedBackend::FILE_NAME);
}

}  // namespace Platform::Backend
