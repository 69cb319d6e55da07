/*
 * Keeps a copy of the player's backend data in memory, mirrors it to the player prefs and sends
 * local changes to the backend. Start loads the stored copy, then logs in, and a successful login
 * replaces the copy. Setters change the cache first and report the backend's answer through
 * callbacks later, while getters read the cache at once. A failed user-data write is sent again
 * from the cache after a delay. The static methods find their state through the live singleton,
 * and the callbacks look it up anew because it may be gone by then.
 */
#include "game/core/mn/PlayFabMN.h"

#include <regex>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceId.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/scripts/PlayerPrefsExtension.h"
#include "platform/keystore/KeyStore.h"

namespace Core::PlayFab {

using namespace Platform::Backend;
using Core::Extension::PlayerPrefsExtension;
using Core::Login::LoginInfo;
using Core::Login::TypeLogin;

namespace {

// The cache read while there is no manager: always empty.
const PlayFabDataInfo& EmptyData() {
    // Static, because Data() returns a reference to it that must outlive the call.
    static const PlayFabDataInfo empty;
    return empty;
}

// The separator goes only between texts: "a" and "b" with "," give "a,b", and an empty list gives
// an empty text.
std::string Join(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) joined += (i ? separator : "") + texts[i];
    return joined;
}

}  // namespace

// --- the manager's own steps ----------------------------------------------------------------------------

void PlayFabMN::Awake() {
    Singleton::Awake();
    // A duplicate manager leaves here without a listener, so buttons and toggles are not hooked
    // for it as well.
    if (Live() != this || !Engine::Runtime::HasCurrent()) return;
    _sceneLoadedListener =
        Engine::Runtime::Current().AddSceneLoadedListener([this](const Engine::SceneDefinition&) { OnSceneLoaded(); });
}

void PlayFabMN::Start() {
    if (Live() != this) return;
    // The stored copy comes first, so that a login result arriving later replaces it and not the
    // other way round.
    if (_settings.IsLoadLocalData) LoadData();
    if (_settings.IsAutoLogin) QuickLogin();
    if (_settings.IsSingleOnline) StartRoutine(AutoSetOnlineAsync());
}

void PlayFabMN::OnDestroy() {
    if (_sceneLoadedListener != 0 && Engine::Runtime::HasCurrent()) {
        // The listener captured this manager and must not be called once it is destroyed.
        Engine::Runtime::Current().RemoveSceneLoadedListener(_sceneLoadedListener);
    }
    _sceneLoadedListener = 0;
}

void PlayFabMN::OnSceneLoaded() {
    if (!_settings.IsAutoWriteEvent) return;
    // A null parent means the whole scene: CollectUnder then walks every root of the current
    // runtime.
    AutoAddWriteEventClickButton(nullptr);
    AutoAddWriteEventClickToggle(nullptr);
}

PlayFabMN* PlayFabMN::Live() { return Instance().Get(); }

BackendClient& PlayFabMN::Client() { return BackendClient::Default(); }

const PlayFabDataInfo& PlayFabMN::Data() {
    PlayFabMN* mn = Live();
    return mn ? mn->_playFabDataInfo : EmptyData();
}

std::string PlayFabMN::DeviceUniqueId() { return Engine::DeviceId::Get(); }

// --- login side -----------------------------------------------------------------------------------------

GetPlayerCombinedInfoRequestParams PlayFabMN::GetInfoRequestLogin() {
    GetPlayerCombinedInfoRequestParams params;
    // The seven parts requested here are the seven that SaveData(result) copies. A part dropped
    // from this list but still copied there would be emptied whenever the answer lacks it.
    params.GetUserVirtualCurrency = true;
    params.GetPlayerProfile = true;
    params.GetPlayerStatistics = true;
    params.GetTitleData = true;
    params.GetUserAccountInfo = true;
    params.GetUserData = true;
    params.GetUserInventory = true;
    params.ProfileConstraints = {true, true, true};
    return params;
}

// Logs in with the device id as the account's custom id, creating the account when there is none.
// While the backend is unreachable it schedules itself again through QuickLoginAfter, which needs
// a live manager to run on. A request that was sent and failed is logged and not repeated.
void PlayFabMN::QuickLogin() {
    Engine::Log::Info("Try quick login");
    if (!Client().IsReachable()) {
        if (PlayFabMN* mn = Live()) mn->StartRoutine(mn->QuickLoginAfter(QUICK_LOGIN_RETRY));
        return;
    }
    LoginWithCustomIDRequest request;
    request.CustomId = DeviceUniqueId();
    request.CreateAccount = true;
    request.InfoRequestParameters = GetInfoRequestLogin();
    Client().LoginWithCustomID(
        request,
        [](const LoginResult& result) {
            Engine::Log::Info("Success quick login Playfab");
            // A new account logs in once more, so the cache is filled from a login of an existing account.
            if (result.NewlyCreated) {
                // This ends after one more round, since the account created by the first login now
                // exists.
                QuickLogin();
                return;
            }
            // Saving has to come before the name test, because GetName reads the cache. An account
            // without a name then gets one such as "player4821".
            SaveData(result);
            if (GetName().empty()) ChangeName("player" + std::to_string(Engine::Random::Range(0, 10000)));
        },
        [](const BackendError& error) { Engine::Log::Error("Error login {}", error.ErrorMessage); });
}

Engine::Routine PlayFabMN::QuickLoginAfter(float seconds) {
    co_await Engine::Wait(seconds);
    QuickLogin();
}

// HasDefault is asked first, so a poll made before a client exists answers false without calling
// Default().
bool PlayFabMN::IsLogin() { return BackendClient::HasDefault() && BackendClient::Default().IsClientLoggedIn(); }

// Turns automatic login off in the stored record as well as ending the session; EndSession alone
// leaves that record as it is. The cached player data stays in both cases.
void PlayFabMN::Logout() {
    SetAutoLogin(false);
    EndSession();
}

void PlayFabMN::EndSession() {
    if (BackendClient::HasDefault()) BackendClient::Default().ForgetAllCredentials();
}

void PlayFabMN::SaveLoginInfoEmail(const std::string& email, const std::string& password, bool isAutoLogin) {
    LoginInfo info;
    info.TypeLogin = TypeLogin::Email;
    info.Email = email;
    info.Password = Platform::Keys::KeyStore::Default().Encrypt(password);
    // When sealing gives nothing, Password stays absent, so the clear text is never written in its
    // place.
    if (!info.Password) Engine::Log::Error("The password cannot be sealed; the login is saved without it");
    info.IsAutoLogin = isAutoLogin;
    PlayerPrefsExtension::SetObject(KEY_LOGIN_INFO, info);
}

// Replaces any stored email login under the same key, with Email and Password left absent.
void PlayFabMN::SaveLoginInfoCustomID(bool isAutoLogin) {
    LoginInfo info;
    info.TypeLogin = TypeLogin::CustomID;
    info.IsAutoLogin = isAutoLogin;
    PlayerPrefsExtension::SetObject(KEY_LOGIN_INFO, info);
}

// Gives false and leaves loginInfo untouched when no record is stored. On success the Password in
// loginInfo is the clear text, so that object must not be stored as it is; SaveLoginInfoEmail
// seals the password again.
bool PlayFabMN::TryLoadLoginInfo(LoginInfo& loginInfo) {
    std::optional<LoginInfo> stored;
    if (!PlayerPrefsExtension::TryGetObject(KEY_LOGIN_INFO, stored) || !stored) return false;
    loginInfo = *stored;
    if (loginInfo.Password) {
        // A password sealed by another install's key (or damaged) counts as none: the screens ask for it.
        loginInfo.Password = Platform::Keys::KeyStore::Default().Decrypt(*loginInfo.Password);
    }
    return true;
}

void PlayFabMN::SetAutoLogin(bool isAutoLogin) {
    // The stored record is changed as stored: its password stays sealed.
    std::optional<LoginInfo> stored;
    // Without a stored login there is no flag to change, and no record is created just to hold
    // one.
    if (!PlayerPrefsExtension::TryGetObject(KEY_LOGIN_INFO, stored) || !stored) return;
    stored->IsAutoLogin = isAutoLogin;
    PlayerPrefsExtension::SetObject(KEY_LOGIN_INFO, *stored);
}

// Judges by the device mark in the cached user data: it must name another device and be recent.
// With a threshold of 60 seconds, another device's mark aged 45 seconds gives true and one aged 61
// gives false. A missing mark, or this device's own, gives false.
bool PlayFabMN::IsOtherDeviceOnline() {
    std::string deviceId;
    if (!TryGetUserData(KEY_LAST_DEVICE_LOGIN, deviceId)) return false;
    if (deviceId == DeviceUniqueId()) return false;
    const UserDataRecord& record = Data().UserData.at(KEY_LAST_DEVICE_LOGIN);
    double age = std::chrono::duration<double>(Engine::Time::UtcNow() - record.LastUpdated).count();
    PlayFabMN* mn = Live();
    float threshold = mn ? mn->_settings.MaxOfflineThresholdSeconds : Settings{}.MaxOfflineThresholdSeconds;
    return age <= threshold;
}

void PlayFabMN::ChangeName(const std::string& newName, ActionSuccess actionSuccess, ActionError actionError) {
    // The cached name changes before the backend answers, so GetName gives the new one at once,
    // and a refusal does not put the old one back.
    if (PlayFabMN* mn = Live()) mn->_playFabDataInfo.Profile.DisplayName = newName;
    Client().UpdateUserTitleDisplayName(
        newName,
        [newName, actionSuccess](const std::string&) {
            Engine::Log::Info("Success change name:{}", newName);
            if (actionSuccess) actionSuccess();
        },
        [actionError](const BackendError& error) {
            Engine::Log::Error("Error Change Name:{}", error.ErrorMessage);
            if (actionError) actionError(error);
        });
    SaveData();
}

std::string PlayFabMN::GetName() { return Data().Profile.DisplayName; }

// --- the cache ------------------------------------------------------------------------------------------

void PlayFabMN::LoadData() {
    auto stored = PlayerPrefsExtension::GetObject<PlayFabDataInfo>(KEY_PLAYFAB_DATA_INFO);
    // Without a stored copy the cache is reset to empty rather than left as it was.
    _playFabDataInfo = stored ? std::move(*stored) : PlayFabDataInfo{};
}

void PlayFabMN::SaveData() {
    if (!Live()) return;
    PlayerPrefsExtension::SetObject(KEY_PLAYFAB_DATA_INFO, Data());
}

void PlayFabMN::SaveData(const LoginResult& result) {
    PlayFabMN* mn = Live();
    if (!mn) return;
    const auto& payload = result.InfoResultPayload;
    auto& cache = mn->_playFabDataInfo;
    // Each part is replaced whole, not merged. A part absent from the answer becomes empty, so
    // nothing of an earlier account stays behind in the cache.
    cache.Profile = payload.PlayerProfile.value_or(PlayerProfileModel{});
    cache.StatisticValues = payload.PlayerStatistics.value_or(std::vector<StatisticValue>{});
    cache.UserData = payload.UserData.value_or(std::map<std::string, UserDataRecord>{});
    cache.TitleData = payload.TitleData.value_or(std::map<std::string, std::string>{});
    cache.Inventory = payload.UserInventory.value_or(std::vector<ItemInstance>{});
    cache.UserVirtualCurrency = payload.UserVirtualCurrency.value_or(std::map<std::string, int>{});
    cache.AccountInfo = payload.AccountInfo.value_or(UserAccountInfo{});
    SaveData();
}

// Nothing is put between the parts: "Level" with "1" and "2" gives "Level12". A caller who wants a
// separator passes it as one of the texts.
std::string PlayFabMN::ComposeKey(const std::string& name, const std::vector<std::string>& texts) {
    return name + Join(texts, "");
}

// --- user data ------------------------------------------------------------------------------------------

UserDataPermission PlayFabMN::PermissionOf(const std::string& key) {
    // The device mark is the one key kept Private. ResentUserData depends on this choice being
    // stored with each record, since it sorts the records by permission.
    return key == KEY_LAST_DEVICE_LOGIN ? UserDataPermission::Private : UserDataPermission::Public;
}

void PlayFabMN::SetUserDataText(const std::string& key, const std::string& text, ActionSuccess actionSuccess,
                                ActionError actionError) {
    SetUserData(std::map<std::string, std::string>{{key, text}}, std::move(actionSuccess), std::move(actionError));
}

// Writes several records in one request. They are checked first, then cached, then sent, so a
// refused batch leaves the cache unchanged. An empty map, a missing manager or mixed permissions
// end the call without running either callback.
void PlayFabMN::SetUserData(const std::map<std::string, std::string>& texts, ActionSuccess actionSuccess,
                            ActionError actionError) {
    if (texts.empty()) return;
    std::vector<std::string> keyList;
    for (const auto& entry : texts) keyList.push_back(entry.first);
    const std::string keys = Join(keyList, ",");
    PlayFabMN* mn = Live();
    if (!mn) {
        Engine::Log::Error("Error change user data:{} Error:the backend manager does not exist", keys);
        return;
    }
    // A request carries a single permission for all its records, so the first key sets it and the
    // others must agree.
    UserDataPermission permission = PermissionOf(texts.begin()->first);
    for (const auto& entry : texts) {
        if (PermissionOf(entry.first) != permission) {
            Engine::Log::Error("Error change user data:{} Error:records of different permissions in one write", keys);
            return;
        }
    }
    UpdateUserDataRequest request;
    for (const auto& [key, text] : texts) {
        // The time is this device's clock, as the backend has not answered yet;
        // IsOtherDeviceOnline measures a record's age from this field.
        mn->_playFabDataInfo.UserData[key] = {text, Engine::Time::UtcNow(), permission};
        request.Data[key] = text;
    }
    request.Permission = permission;
    Client().UpdateUserData(
        request,
        [keys, actionSuccess](int) {
            Engine::Log::Info("Success change user data:{}", keys);
            if (actionSuccess) actionSuccess();
        },
        [keys, actionError](const BackendError& error) {
            Engine::Log::Error("Error change user data:{} Error:{}", keys, error.ErrorMessage);
            for (const auto& [detail, messages] : error.ErrorDetails) {
                Engine::Log::Error("{} : {}", detail, Join(messages, "\n"));
            }
            if (actionError) actionError(error);
            // The failed values are already in the cache, so resending the cache covers them. The
            // manager is looked up again because it may have been destroyed while the request was
            // under way. SendUserData only logs its own failures, so one failed write leads to one
            // resend and not to an endless chain.
            if (PlayFabMN* live = Live()) live->Invoke([] { ResentUserData(); }, RESEND_DELAY);
        });
    SaveData();
}

void PlayFabMN::ResentUserData() {
    // One request per permission, so every record keeps its own (the device mark stays Private, profile
    // records stay Public); each request kept within what the service takes in one call.
    for (UserDataPermission permission : {UserDataPermission::Public, UserDataPermission::Private}) {
        std::map<std::string, std::string> batch;
        size_t bytes = 0;
        for (const auto& [key, record] : Data().UserData) {
            if (record.Permission != permission) continue;
            size_t size = key.size() + record.Value.size();
            // The batch is sent before the record that would overflow it is added. If the key
            // limit were 10, 23 small records would go out as 10, 10 and 3. The test for an empty
            // batch lets a single record above the byte limit go out alone instead of sending an
            // empty request first.
            if (!batch.empty() && (batch.size() >= RESEND_MAX_KEYS || bytes + size > RESEND_MAX_BYTES)) {
                SendUserData(batch, permission);
                batch.clear();
                bytes = 0;
            }
            batch[key] = record.Value;
            bytes += size;
        }
        // The loop sends only full batches, so the remainder goes out here.
        if (!batch.empty()) SendUserData(batch, permission);
    }
}

void PlayFabMN::SendUserData(const std::map<std::string, std::string>& data, std::optional<UserDataPermission> permission) {
    UpdateUserDataRequest request;
    request.Data = data;
    request.Permission = permission;
    Client().UpdateUserData(
        request, [](int) { Engine::Log::Info("Success Resent user Data"); },
        [](const BackendError& error) { Engine::Log::Error("Error Resent user data: {}", error.ErrorMessage); });
}

// An absent key and a record holding an empty text both give an empty string; TryGetUserDataRecord
// tells them apart.
std::string PlayFabMN::GetJsonUserData(const std::string& key) {
    auto it = Data().UserData.find(key);
    return it == Data().UserData.end() ? std::string() : it->second.Value;
}

bool PlayFabMN::TryGetUserDataRecord(const std::string& key, UserDataRecord& record) {
    auto it = Data().UserData.find(key);
    if (it == Data().UserData.end()) return false;
    record = it->second;
    return true;
}

// Dresses a missing key up as a 404 backend error, so a caller handles it in the same actionError
// as a failed request.
void PlayFabMN::ReportFetchProblem(const std::string& line, const ActionError& actionError) {
    Engine::Log::Error("{}", line);
    if (!actionError) return;
    BackendError error;
    error.HttpCode = 404;
    error.Error = "NotFound";
    error.ErrorMessage = line;
    actionError(error);
}

// Asks the backend for one key of the given player and passes the text on without touching the
// cache. onText is called without a test, so it must be set, while actionError may be empty. The
// callbacks hold copies of their arguments because they run after this call has returned.
void PlayFabMN::FetchUserDataText(const std::string& key, const std::string& playerId,
                                  std::function<void(const std::string&)> onText, const ActionError& actionError) {
    GetUserDataRequest request;
    request.PlayFabId = playerId;
    request.Keys = std::vector<std::string>{key};
    Client().GetUserData(
        request,
        [key, onText, actionError](const std::map<std::string, UserDataRecord>& data) {
            auto it = data.find(key);
            if (it == data.end()) return ReportFetchProblem("Error get user data:not found " + key, actionError);
            onText(it->second.Value);
        },
        [actionError](const BackendError& error) {
            Engine::Log::Error("Error get user data:{}", error.ErrorMessage);
            if (actionError) actionError(error);
        });
}

// --- title data -----------------------------------------------------------------------------------------

void PlayFabMN::FetchTitleDataText(const std::string& key, std::function<void(const std::string&)> onText,
                                   const ActionError& actionError) {
    // The fetched text goes to onText only; the cached TitleData keeps its old value. A successful
    // answer that lacks the key counts as an error.
    Client().GetTitleData(
        {key},
        [key, onText, actionError](const std::map<std::string, std::string>& data) {
            auto it = data.find(key);
            if (it == data.end()) return ReportFetchProblem("Error get title data:not found " + key, actionError);
            Engine::Log::Info("Success get title data:{}", key);
            onText(it->second);
        },
        [actionError](const BackendError& error) {
            Engine::Log::Error("Error get title data:{}", error.ErrorMessage);
            if (actionError) actionError(error);
        });
}

void PlayFabMN::SetTitleDataText(const std::string& key, const std::string& text, ActionSuccess actionSuccess) {
    // Changes the cache in memory only; the stored copy follows at the next SaveData. The backend
    // side is changed by a cloud script that receives the key and the text as parameters.
    if (PlayFabMN* mn = Live()) mn->_playFabDataInfo.TitleData[key] = text;
    ExecuteCloudScriptRequest request;
    request.FunctionName = NameOf(ExecuteCloudScript::SetTitleData);
    request.FunctionParameter = Engine::Json::Value{{"Key", key}, {"Value", text}};
    Client().ExecuteCloudScript(
        request,
        [key, actionSuccess](const Engine::Json::Value&) {
            Engine::Log::Info("Success set title data:{}", key);
            if (actionSuccess) actionSuccess();
        },
        [](const BackendError& error) { Engine::Log::Error("Error set title data: {}", error.ErrorMessage); });
}

// --- currency, statistics, events -----------------------------------------------------------------------

int PlayFabMN::GetVirtualCurrency(VirtualCurrency code) {
    const auto& balances = Data().UserVirtualCurrency;
    auto it = balances.find(NameOf(code));
    // A code missing from the cache gives 0 with an error logged, whereas a true balance of 0 is
    // returned silently.
    if (!Live() || it == balances.end()) {
        Engine::Log::Error("Error get virtual currency: {}", NameOf(code));
        return 0;
    }
    return it->second;
}

void PlayFabMN::AdjustVirtualCurrency(VirtualCurrency code, int change, ActionSuccess actionSuccess) {
    PlayFabMN* mn = Live();
    if (!mn) return;
    // The right side is evaluated before the entry is created, so a code not cached yet is logged
    // as an error and counts from 0. A balance of 100 with a change of -30 becomes 70.
    mn->_playFabDataInfo.UserVirtualCurrency[NameOf(code)] = GetVirtualCurrency(code) + change;
    auto onSuccess = [actionSuccess](int) {
        if (actionSuccess) actionSuccess();
    };
    // The backend has separate calls for adding and subtracting, and both are given a positive
    // amount: -30 is sent as a subtraction of 30. A change of 0 sends nothing, so actionSuccess
    // does not run.
    if (change > 0) {
        Client().AddUserVirtualCurrency(NameOf(code), change, onSuccess, [](const BackendError& error) {
            Engine::Log::Error("Error add virtual currency:{}", error.ErrorMessage);
        });
    } else if (change < 0) {
        Client().SubtractUserVirtualCurrency(NameOf(code), -change, onSuccess, [](const BackendError& error) {
            Engine::Log::Error("Error subtract virtual currency:{}", error.ErrorMessage);
        });
    }
    SaveData();
}

void PlayFabMN::SetStatistic(const std::string& key, int value, ActionSuccess actionSuccess) {
    PlayFabMN* mn = Live();
    if (!mn) return;
    auto& values = mn->_playFabDataInfo.StatisticValues;
    // Older entries of that name go first, so the cache holds one entry per statistic and
    // GetStatistic, which returns the first match, finds the new value.
    std::erase_if(values, [&](const StatisticValue& s) { return s.StatisticName == key; });
    values.push_back({key, value, 0});
    Client().UpdatePlayerStatistics(
        {{key, value}},
        [actionSuccess] {
            if (actionSuccess) actionSuccess();
        },
        [](const BackendError& error) { Engine::Log::Error("Error set player statistic: {}", error.ErrorMessage); });
    SaveData();
}

int PlayFabMN::GetStatistic(const std::string& key) {
    for (const auto& statistic : Data().StatisticValues) {
        if (statistic.StatisticName == key) return statistic.Value;
    }
    // A statistic that was never set cannot be told from one whose value is 0.
    return 0;
}

void PlayFabMN::WriteEventText(const std::string& nameEvent, const std::string& key, const std::string& text,
                               ActionSuccess actionSuccess) {
    // Without a login the event is dropped: it is not queued, and actionSuccess does not run.
    if (!IsLogin()) return;
    WriteClientPlayerEventRequest request;
    request.EventName = nameEvent;
    request.Timestamp = Engine::Time::UtcNow();
    request.Body = Engine::Json::Value{{key, text}};
    Client().WritePlayerEvent(
        request,
        [actionSuccess] {
            if (actionSuccess) actionSuccess();
        },
        [nameEvent](const BackendError&) { Engine::Log::Error("Error write event: {}", nameEvent); });
}

// --- automatic click events -----------------------------------------------------------------------------

namespace {

template <typename T>
std::vector<T*> CollectUnder(Engine::Node* parent) {
    std::vector<T*> found;
    // A given parent limits the search to its own subtree; only a null parent widens it to all
    // roots. Without a current runtime the result is empty.
    if (parent) {
        parent->GetBehavioursInChildren<T>(found, true);
    } else if (Engine::Runtime::HasCurrent()) {
        auto& runtime = Engine::Runtime::Current();
        for (size_t i = 0; i < runtime.RootCount(); ++i) runtime.Root(i)->GetBehavioursInChildren<T>(found, true);
    }
    return found;
}

// Every match of the pattern is replaced where it stands; the prefix goes to the front only when
// there is no match.
std::string EnsurePrefix(const std::string& text, const std::regex& pattern, const char* prefix) {
    if (std::regex_search(text, pattern)) return std::regex_replace(text, pattern, prefix);
    return prefix + text;
}

}  // namespace

void PlayFabMN::AutoAddWriteEventClickButton(Engine::Node* parent) {
    for (Engine::Button* button : CollectUnder<Engine::Button>(parent)) {
        std::string key = EnsureButtonPrefix(button->GetNode().Name());
        // The key is copied into the listener, so a later change of the node's name does not alter
        // the event.
        button->OnClick.AddListener([key] { WriteEvent(PlayerEvent::ButtonClicked, key, std::string("Button Click")); });
    }
}

void PlayFabMN::AutoAddWriteEventClickToggle(Engine::Node* parent) {
    for (Engine::Toggle* toggle : CollectUnder<Engine::Toggle>(parent)) {
        std::string key = EnsureTogglePrefix(toggle->GetNode().Name());
        toggle->OnValueChanged.AddListener(
            [key](bool) { WriteEvent(PlayerEvent::ToggleClicked, key, std::string("Toggle Click")); });
    }
}

// "Play btn" becomes "Play Button" and "Play" becomes "ButtonPlay". The pattern wants a whole
// word, so "PlayBtn" does not match and becomes "ButtonPlayBtn"; an underscore counts as a letter
// here, so "Play_Btn" does not match either.
std::string PlayFabMN::EnsureButtonPrefix(const std::string& text) {
    static const std::regex PATTERN(R"(\b(button|btn)\b)", std::regex::icase);
    return EnsurePrefix(text, PATTERN, "Button");
}

// Follows the same rule as the button names: "tgl Music" becomes "Toggle Music" and "Music"
// becomes "ToggleMusic".
std::string PlayFabMN::EnsureTogglePrefix(const std::string& text) {
    static const std::regex PATTERN(R"(\b(toggle|tgl)\b)", std::regex::icase);
    return EnsurePrefix(text, PATTERN, "Toggle");
}

// --- the single-device mark -----------------------------------------------------------------------------

Engine::Routine PlayFabMN::AutoSetOnlineAsync() {
    for (;;) {
        // Tested before every mark: a device that logged out stops marking the account as online here.
        co_await Engine::WaitUntil([] { return IsLogin(); });
        SetUserData(KEY_LAST_DEVICE_LOGIN, DeviceUniqueId());
        // The pause should stay below MaxOfflineThresholdSeconds. With marks every 90 seconds and
        // a threshold of 60, this device would look offline to others for the last 30 seconds of
        // each round.
        co_await Engine::Wait(_settings.RateUpdateOnline);
    }
}

}  // namespace Core::PlayFab
