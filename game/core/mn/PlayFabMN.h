#pragma once
// PlayFabMN: the one gateway between the game and its player-account backend (Platform::Backend::BackendClient
// ::Default()). It keeps a cached copy of the player's backend data (PlayFabDataInfo, saved under
// "PLAYFAB_DATA_INFO"), writes user data with a timed resend after a failure, serves reads from the cache,
// logs in with the device id, keeps the saved login "LOGIN_INFO" (password sealed with the install key) and
// marks this device as the account's online one every minute of game time. Every operation is static and
// works on the single instance; main thread only, backend answers arrive on the main loop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/mn/LoginInfo.h"
#include "game/core/mn/PlayFabDataInfo.h"
#include "game/core/mn/PlayFabKeys.h"
#include "game/core/scripts/Singleton.h"
#include "platform/backend/BackendClient.h"

namespace Core::PlayFab {

using ActionSuccess = std::function<void()>;
using ActionError = std::function<void(const Platform::Backend::BackendError&)>;

class PlayFabMN : public Core::DesignPattern::Singleton<PlayFabMN> {
public:
    static constexpr const char* KEY_PLAYFAB_DATA_INFO = "PLAYFAB_DATA_INFO";
    static constexpr const char* KEY_LOGIN_INFO = "LOGIN_INFO";
    static constexpr const char* KEY_LAST_DEVICE_LOGIN = "LAST_DEVICE_LOGIN";
    // Seconds of game time between a failed user-data write and the resend, and between offline login tries.
    static constexpr float RESEND_DELAY = 2.0f;
    static constexpr float QUICK_LOGIN_RETRY = 2.0f;
    // What one resend request may carry: the service's default limits of a call.
    static constexpr size_t RESEND_MAX_KEYS = 10;
    static constexpr size_t RESEND_MAX_BYTES = 10000;

    // Scene settings.
    struct Settings {
        bool IsAutoLogin = false;
        bool IsLoadLocalData = false;
        bool IsAutoWriteEvent = false;
        bool IsSingleOnline = true;
        float RateUpdateOnline = 60.0f;             // seconds between device marks
        float MaxOfflineThresholdSeconds = 300.0f;  // age under which another device's mark counts as online
    };

    PlayFabMN() = default;
    explicit PlayFabMN(Settings settings) : _settings(settings) {}

    // The cache (read only); an empty one while there is no manager.
    static const PlayFabDataInfo& Data();

    // --- login side
    static Platform::Backend::GetPlayerCombinedInfoRequestParams GetInfoRequestLogin();
    // Device-id login; while the device is offline it tries again every 2 s of game time.
    static void QuickLogin();
    static bool IsLogin();
    // Ends the session (the client forgets its ticket, so the device mark stops) and clears IsAutoLogin.
    static void Logout();
    // Ends the session only: the saved login is left as it is (a login the game refuses after the answer).
    static void EndSession();
    static void SaveLoginInfoEmail(const std::string& email, const std::string& password, bool isAutoLogin);
    static void SaveLoginInfoCustomID(bool isAutoLogin);
    // The saved login with its password in clear; a password that does not decrypt is left out.
    static bool TryLoadLoginInfo(Core::Login::LoginInfo& loginInfo);
    static void SetAutoLogin(bool isAutoLogin);
    static bool IsOtherDeviceOnline();
    static void ChangeName(const std::string& newName, ActionSuccess actionSuccess = {}, ActionError actionError = {});
    // The cached display name; empty before any login fill.
    static std::string GetName();
    // This device's unique id (also the guest login's custom id).
    static std::string DeviceUniqueId();

    // --- records
    static void SaveData();
    static void SaveData(const Platform::Backend::LoginResult& result);

    template <typename T>
    static void SetUserData(const std::string& key, const T& value, ActionSuccess actionSuccess = {},
                            ActionError actionError = {}) {
        SetUserDataText(key, Engine::Json::ToText(value), std::move(actionSuccess), std::move(actionError));
    }
    template <typename T>
    static void SetUserData(UserData key, const T& value, ActionSuccess actionSuccess = {}) {
        SetUserData(NameOf(key), value, std::move(actionSuccess));
    }
    // Writes several records in one backend call, so they change together or not at all: the values are
    // JSON texts by key. All keys share one permission; a batch mixing the private device mark with other
    // records is refused (logged).
    static void SetUserData(const std::map<std::string, std::string>& texts, ActionSuccess actionSuccess = {},
                            ActionError actionError = {});
    static void ResentUserData();

    // The cached record's value read as T. An absent key or a value that does not read as T logs an error,
    // gives the default of T and answers false.
    template <typename T>
    static bool TryGetUserData(const std::string& key, T& value) {
        return ReadCached(Data().UserData.count(key) ? &Data().UserData.at(key).Value : nullptr, key,
                          "Error miss user data:", "Error read user data:", value);
    }
    template <typename T>
    static T GetUserData(const std::string& key) {
        T value{};
        TryGetUserData(key, value);
        return value;
    }
    template <typename T>
    static bool TryGetUserData(UserData key, T& value, const std::vector<std::string>& texts = {}) {
        return TryGetUserData(ComposeKey(NameOf(key), texts), value);
    }
    template <typename T>
    static T GetUserData(UserData key, const std::vector<std::string>& texts = {}) {
        return GetUserData<T>(ComposeKey(NameOf(key), texts));
    }
    // Fetches another player's record. A missing record or a failure is logged and, when given, reported to
    // `actionError`; `callback` runs only with a value.
    template <typename T>
    static void GetUserData(const std::string& key, const std::string& playerId, std::function<void(const T&)> callback,
                            ActionError actionError = {}) {
        FetchUserDataText(key, playerId, Reader<T>(key, "Error get user data:", std::move(callback), actionError),
                          actionError);
    }
    template <typename T>
    static void GetUserData(UserData key, const std::string& playerId, std::function<void(const T&)> callback,
                            const std::vector<std::string>& texts = {}, ActionError actionError = {}) {
        GetUserData<T>(ComposeKey(NameOf(key), texts), playerId, std::move(callback), std::move(actionError));
    }
    static std::string GetJsonUserData(const std::string& key);
    static bool TryGetUserDataRecord(const std::string& key, Platform::Backend::UserDataRecord& record);

    template <typename T>
    static bool TryGetTitleData(const std::string& key, T& value) {
        return ReadCached(Data().TitleData.count(key) ? &Data().TitleData.at(key) : nullptr, key,
                          "Error miss title data:", "Error read title data:", value);
    }
    template <typename T>
    static T GetTitleData(const std::string& key) {
        T value{};
        TryGetTitleData(key, value);
        return value;
    }
    template <typename T>
    static T GetTitleData(TitleData key) {
        return GetTitleData<T>(NameOf(key));
    }
    // Fetches title data from the backend; a missing key is logged and reported like a failure.
    template <typename T>
    static void GetTitleData(const std::string& key, std::function<void(const T&)> callback, ActionError actionError = {}) {
        FetchTitleDataText(key, Reader<T>(key, "Error get title data:", std::move(callback), actionError), actionError);
    }
    template <typename T>
    static void GetTitleData(TitleData key, std::function<void(const T&)> callback, ActionError actionError = {}) {
        GetTitleData<T>(NameOf(key), std::move(callback), std::move(actionError));
    }
    template <typename T>
    static void SetTitleData(const std::string& key, const T& value, ActionSuccess actionSuccess = {}) {
        SetTitleDataText(key, Engine::Json::ToText(value), std::move(actionSuccess));
    }
    template <typename T>
    static void SetTitleData(TitleData key, const T& value, ActionSuccess actionSuccess = {}) {
        SetTitleData(NameOf(key), value, std::move(actionSuccess));
    }

    static int GetVirtualCurrency(VirtualCurrency code);
    static void AdjustVirtualCurrency(VirtualCurrency code, int change, ActionSuccess actionSuccess = {});
    static void SetStatistic(const std::string& key, int value, ActionSuccess actionSuccess = {});
    static int GetStatistic(const std::string& key);

    template <typename T>
    static void WriteEvent(const std::string& nameEvent, const std::string& key, const T& data,
                           ActionSuccess actionSuccess = {}) {
        WriteEventText(nameEvent, key, Engine::Json::ToText(data), std::move(actionSuccess));
    }
    template <typename T>
    static void WriteEvent(PlayerEvent nameEvent, const std::string& key, const T& data) {
        WriteEvent(NameOf(nameEvent), key, data);
    }
    // Adds a click-event listener to every button (toggle) under `parent`, or in every loaded scene when
    // null, inactive ones included.
    static void AutoAddWriteEventClickButton(Engine::Node* parent = nullptr);
    static void AutoAddWriteEventClickToggle(Engine::Node* parent = nullptr);
    // "Btn Play" → "Button Play", "Play" → "ButtonPlay" (whole words "button"/"btn", any case).
    static std::string EnsureButtonPrefix(const std::string& text);
    static std::string EnsureTogglePrefix(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static PlayFabMN* Live();
    static Platform::Backend::BackendClient& Client();
    static std::string ComposeKey(const std::string& name, const std::vector<std::string>& texts);
    static void SetUserDataText(const std::string& key, const std::string& text, ActionSuccess actionSuccess,
                                ActionError actionError);
    static Platform::Backend::UserDataPermission PermissionOf(const std::string& key);
    static void SetTitleDataText(const std::string& key, const std::string& text, ActionSuccess actionSuccess);
    static void WriteEventText(const std::string& nameEvent, const std::string& key, const std::string& text,
                               ActionSuccess actionSuccess);
    static void FetchUserDataText(const std::string& key, const std::string& playerId,
                                  std::function<void(const std::string&)> onText, const ActionError& actionError);
    static void FetchTitleDataText(const std::string& key, std::function<void(const std::string&)> onText,
                                   const ActionError& actionError);
    // Logs the line as an error and hands it to `actionError` when given (missing keys, unreadable values).
    static void ReportFetchProblem(const std::string& line, const ActionError& actionError);
    static void SendUserData(const std::map<std::string, std::string>& data,
                             std::optional<Platform::Backend::UserDataPermission> permission);

    template <typename T>
    static bool ReadCached(const std::string* text, const std::string& key, const char* missText,
                           const char* badText, T& value) {
        value = T{};
        if (!text) {
            Engine::Log::Error("{}{}", missText, key);
            return false;
        }
        try {
            Engine::Json::Value::parse(*text).get_to(value);
            return true;
        } catch (const std::exception& e) {
            value = T{};
            Engine::Log::Error("{}{} {}", badText, key, e.what());
            return false;
        }
    }

    template <typename T>
    static std::function<void(const std::string&)> Reader(std::string key, const char* logPrefix,
                                                          std::function<void(const T&)> callback,
                                                          ActionError actionError) {
        return [key = std::move(key), logPrefix, callback = std::move(callback), actionError](const std::string& text) {
            T value{};
            try {
                Engine::Json::Value::parse(text).get_to(value);
            } catch (const std::exception&) {
                ReportFetchProblem(std::string(logPrefix) + "the value does not read " + key, actionError);
                return;
            }
            if (callback) callback(value);
        };
    }

    void LoadData();
    Engine::Routine QuickLoginAfter(float seconds);
    Engine::Routine AutoSetOnlineAsync();
    void OnSceneLoaded();

    Settings _settings;
    PlayFabDataInfo _playFabDataInfo;
    int _sceneLoadedListener = 0;
};

}  // namespace Core::PlayFab
