/*
 * Serves the client API as text in and text out. Handle finds the handler, parses the body into a
 * Call, checks the session ticket and call rate where needed, runs the handler and wraps its
 * result in an envelope. Handlers read fields through the Call, which collects complaints, and run
 * Check before their first use of the store. A failure is thrown as a CallFailure from any depth
 * and becomes an error envelope in Handle. Calls share the store, the clock and the per-minute
 * counters, the last guarded by a mutex.
 */
#include "platform/backend/BackendService.h"

#include <sodium.h>

#include <algorithm>
#include <climits>
#include <random>

#include "engine/core/Log.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/StoreTime.h"

namespace Platform::Backend {

using Engine::Json::Value;

namespace {

// A failed call, thrown by the handlers and answered as an error envelope.
struct CallFailure {
    // The struct does not derive from std::exception, so the general handler in Handle, which logs
    // and hides the message, does not catch it.
    BackendError Error;
};

// Being noreturn lets callers use an optional right after testing it, and lets ExecuteCloudScript
// end without a return.
[[noreturn]] void Fail(BackendErrorKind kind, std::string message) { throw CallFailure{MakeError(kind, std::move(message))}; }

// Gives two digits per byte, high half first: 0x3F becomes "3F", and 8 bytes become a 16-character
// id. The bytes come from libsodium's generator because session tickets must not be predictable.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : raw) {
        text += DIGITS[b >> 4];
        text += DIGITS[b & 15];
    }
    return text;
}

// Counts the bytes that do not continue a UTF-8 sequence (those not of the form 10xxxxxx), so "é"
// has two bytes but counts once. It counts code points: a separate combining accent counts as one
// more.
int CountCharacters(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool HasControlCharacters(const std::string& text) {
    // The cast is needed where char is signed: bytes of 0x80 and up would be negative there, and
    // accented letters would count as control characters.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A check of form only: exactly one '@' with something on both sides, at most 100 bytes, no spaces
// or control characters. "a@b" passes.
bool IsEmail(const std::string& text) {
    auto at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find('@', at + 1) == std::string::npos &&
           text.size() <= 100 && !HasControlCharacters(text) && text.find(' ') == std::string::npos;
}

// Purchase ids are made by the game: letters, digits, '-' and '_'.
bool IsPurchaseId(const std::string& id) {
    // An empty id passes here; RecordPurchase reads it as a required field, which reports the
    // empty case.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool IsCurrencyCode(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

template <typename T>
Value ToJson(const T& object) {
    Value json;
    to_json(json, object);
    return json;
}

template <typename T>
Value ToJsonList(const std::vector<T>& objects) {
    // Starting as an array makes an empty result go out as [] and not as null.
    Value list = Value::array();
    for (const auto& object : objects) list.push_back(ToJson(object));
    return list;
}

}  // namespace

// Only the hashing costs change, so tests still meet the normal size, session and throttling
// limits.
BackendLimits BackendLimits::ForTests() {
    BackendLimits limits;
    limits.PasswordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    limits.PasswordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    return limits;
}

// One call being served: the parsed body, the caller and the field checks. Field errors are collected so
// the error envelope names every bad field at once.
class BackendService::Call {
public:
    // Keeps a reference to the service for its limits, so a Call must not outlive it; Handle keeps
    // the Call on its stack.
    Call(const BackendService& service, Value body) : _service(service), _body(std::move(body)) {}

    // Filled in by Handle after the ticket is checked. It stays empty for the login and register
    // methods, which must not rely on it.
    std::string PlayerId;

    const Value& Body() const { return _body; }

    // Gives an empty text for an absent or null field, so handlers take empty to mean not given.
    // After a complaint the result is a mere placeholder: it must not be used before Check has
    // run. The length limit is in bytes.
    std::string String(const char* name, bool required, size_t maxLength = 100) {
        const Value* value = Find(name, required);
        if (!value) return {};
        if (!value->is_string()) return Bad(name, "must be a text"), std::string();
        std::string text = value->get<std::string>();
        if (required && text.empty()) return Bad(name, "must not be empty"), std::string();
        if (text.size() > maxLength) return Bad(name, "is longer than " + std::to_string(maxLength) + " bytes"), text;
        return text;
    }

    bool Bool(const char* name, bool fallback) {
        const Value* value = Find(name, false);
        if (!value) return fallback;
        if (!value->is_boolean()) return Bad(name, "must be true or false"), fallback;
        return value->get<bool>();
    }

    int Int(const char* name, bool required, int fallback, int min, int max) {
        const Value* value = Find(name, required);
        if (!value) return fallback;
        if (!value->is_number_integer()) return Bad(name, "must be a whole number"), fallback;
        // Read at 64 bits so that the range test sees the real number: 3000000000 is reported as
        // out of range and not squeezed into an int first.
        auto number = value->get<int64_t>();
        if (number < min || number > max) {
            return Bad(name, "must be between " + std::to_string(min) + " and " + std::to_string(max)), fallback;
        }
        return static_cast<int>(number);
    }

    // An absent list and an empty one give the same empty result; only a required list that is
    // absent or null is reported. Repeated keys are kept and count towards the limit.
    std::vector<std::string> Keys(const char* name, bool required) {
        const Value* value = Find(name, required);
        std::vector<std::string> keys;
        if (!value) return keys;
        if (!value->is_array()) return Bad(name, "must be a list of texts"), keys;
        for (const auto& item : *value) {
            if (!item.is_string()) return Bad(name, "must be a list of texts"), std::vector<std::string>();
            keys.push_back(item.get<std::string>());
            CheckKey(name, keys.back());
        }
        if (static_cast<int>(keys.size()) > _service._limits.MaxKeysPerCall) {
            Limit(name, "asks for more than " + std::to_string(_service._limits.MaxKeysPerCall) + " keys");
        }
        return keys;
    }

    // "DisplayName": MinDisplayName to MaxDisplayName characters (not bytes), no control characters.
    std::string DisplayName(bool required) {
        // The byte cap leaves room for the character count to decide under the default limits: 25
        // characters of at most 4 bytes in UTF-8 take 100 bytes.
        std::string name = String("DisplayName", required, 200);
        const BackendLimits& limits = _service._limits;
        int length = CountCharacters(name);
        // An empty name is skipped: when required, String has already reported it, and otherwise
        // it means no name was given.
        if (!name.empty() && (length < limits.MinDisplayName || length > limits.MaxDisplayName || HasControlCharacters(name))) {
            Bad("DisplayName", "must be " + std::to_string(limits.MinDisplayName) + " to " +
                                   std::to_string(limits.MaxDisplayName) + " characters long");
        }
        return name;
    }

    // The pointer leads into the Call's own body, so it holds as long as the Call does. Null means
    // absent or of the wrong type; the second case has left a complaint for Check.
    const Value* Object(const char* name, bool required) {
        const Value* value = Find(name, required);
        if (value && !value->is_object()) return Bad(name, "must be an object"), nullptr;
        return value;
    }

    // The complaint is filed under the request field and not under the key, so several bad keys
    // add several messages to one field.
    void CheckKey(const std::string& field, const std::string& key) {
        if (key.empty() || key.size() > _service._limits.MaxKeyLength || HasControlCharacters(key)) {
            Bad(field, "holds a key that is empty, longer than " + std::to_string(_service._limits.MaxKeyLength) +
                           " bytes or has control characters");
        }
    }

    // Only records the complaint; the handler runs on until Check. The field name starts the
    // message, as in "Email is required".
    void Bad(const std::string& field, const std::string& message) { _details[field].push_back(field + " " + message); }
    void Limit(const std::string& field, const std::string& message) {
        // One breached limit turns the whole answer into DataLimitExceeded, even when other fields
        // have ordinary errors; those still appear in the details.
        _overLimit = true;
        Bad(field, message);
    }

    // Ends the call with the collected field errors, when there are any.
    void Check() {
        // Has to come after the field reads and before the store is changed. Later complaints need
        // another Check, as in LoginAnswer.
        if (_details.empty()) return;
        BackendError error = MakeError(_overLimit ? BackendErrorKind::DataLimitExceeded : BackendErrorKind::InvalidParams,
                                       _overLimit ? "The call is over the size limits" : "Invalid input parameters");
        error.ErrorDetails = std::move(_details);
        throw CallFailure{std::move(error)};
    }

private:
    // Treats null like a missing field, since clients send unset optional fields as null.
    const Value* Find(const char* name, bool required) {
        auto it = _body.find(name);
        if (it == _body.end() || it->is_null()) {
            if (required) Bad(name, "is required");
            return nullptr;
        }
        return &*it;
    }

    const BackendService& _service;
    Value _body;
    std::map<std::string, std::vector<std::string>> _details;
    bool _overLimit = false;
};

BackendService::BackendService(std::shared_ptr<BackendStore> store, BackendLimits limits)
    : _store(std::move(store)), _limits(limits) {
    // libsodium has to be started before random bytes are drawn or passwords hashed. It returns 1
    // when it is already running, so only negative values are failures.
    if (sodium_init() < 0) throw StoreError("libsodium could not start");
    // Being listed here is what makes a method callable by clients. A new one also needs a ticket
    // unless Handle counts it as anonymous.
    _handlers = {
        {"LoginWithCustomID", &BackendService::LoginWithCustomID},
        {"LoginWithEmailAddress", &BackendService::LoginWithEmailAddress},
        {"RegisterPlayFabUser", &BackendService::RegisterPlayFabUser},
        {"UpdateUserTitleDisplayName", &BackendService::UpdateUserTitleDisplayName},
        {"GetAccountInfo", &BackendService::GetAccountInfo},
        {"UpdateUserData", &BackendService::UpdateUserData},
        {"GetUserData", &BackendService::GetUserData},
        {"GetTitleData", &BackendService::GetTitleData},
        {"UpdatePlayerStatistics", &BackendService::UpdatePlayerStatistics},
        {"GetPlayerStatistics", &BackendService::GetPlayerStatistics},
        {"GetLeaderboard", &BackendService::GetLeaderboard},
        {"GetLeaderboardAroundPlayer", &BackendService::GetLeaderboardAroundPlayer},
        {"WritePlayerEvent", &BackendService::WritePlayerEvent},
        {"ExecuteCloudScript", &BackendService::ExecuteCloudScript},
        {"AddUserVirtualCurrency", &BackendService::AddUserVirtualCurrency},
        {"SubtractUserVirtualCurrency", &BackendService::SubtractUserVirtualCurrency},
        {"RecordPurchase", &BackendService::RecordPurchase},
    };
}

// Lets no CallFailure or standard exception out: the caller gets a status code and an envelope
// either way. The steps run from cheap to costly, so an unknown method or an oversize body is
// refused before any parsing or store access.
ServiceResponse BackendService::Handle(std::string_view method, std::string_view ticket, std::string_view body) {
    try {
        auto handler = _handlers.find(method);
        if (handler == _handlers.end()) Fail(BackendErrorKind::APINotFound, "There is no method of that name");
        // Injected faults strike after the name is known to exist but before the body and ticket
        // are looked at, so a test can make a call fail without a valid request.
        if (auto fault = _faults.Before(std::string(method))) throw CallFailure{*fault};
        if (body.size() > _limits.MaxBodyBytes) {
            Fail(BackendErrorKind::InvalidRequest,
                 "The request body is larger than " + std::to_string(_limits.MaxBodyBytes) + " bytes");
        }
        // An empty body counts as an empty object, so methods without required fields can be
        // called with no body. The last argument makes bad JSON give a discarded value instead of
        // throwing.
        Value parsed = Value::parse(body.empty() ? std::string_view("{}") : body, nullptr, false);
        if (parsed.is_discarded()) Fail(BackendErrorKind::InvalidRequest, "The request body is not valid JSON");
        if (!parsed.is_object()) Fail(BackendErrorKind::InvalidRequest, "The request body must be a JSON object");
        Call call(*this, std::move(parsed));
        // These methods hand out tickets, so they cannot ask for one. Without a player id they are
        // not counted by Throttle either.
        bool anonymous = method == "LoginWithCustomID" || method == "LoginWithEmailAddress" ||
                         method == "RegisterPlayFabUser";
        if (!anonymous) {
            // The order matters: calls are counted per player, and the player is known only once
            // the ticket has been resolved.
            call.PlayerId = Authenticate(ticket);
            Throttle(call.PlayerId);
        }
        Value data = (this->*(handler->second))(call);
        return {200, SuccessEnvelope(data)};
    } catch (const CallFailure& failure) {
        return {failure.Error.HttpCode, ErrorEnvelope(failure.Error)};
    } catch (const std::exception& e) {
        // Store failures carry no request data, so they can be logged as they are.
        Engine::Log::Error("Backend call {} failed: {}", method, e.what());
        // The client gets a fixed text; the exception's own message goes to the log alone.
        BackendError error = MakeError(BackendErrorKind::InternalServerError, "The backend could not serve the call");
        return {error.HttpCode, ErrorEnvelope(error)};
    }
}

std::string BackendService::Authenticate(std::string_view ticket) {
    if (ticket.empty()) Fail(BackendErrorKind::NotAuthenticated, "This call needs a session ticket");
    auto session = _store->FindSession(std::string(ticket));
    if (!session) Fail(BackendErrorKind::NotAuthenticated, "The session ticket is not valid");
    // A ticket is good strictly before its end: with a lifetime of 24 hours, one issued at noon is
    // refused from noon the next day. Expired sessions are deleted here, when somebody presents
    // them.
    if (session->second <= _clock.Now()) {
        _store->DeleteSession(std::string(ticket));
        Fail(BackendErrorKind::NotAuthenticated, "The session ticket has expired");
    }
    return session->first;
}

// Counts calls in fixed minutes since the epoch, not over a sliding window. At 125 seconds the
// minute is 2, and a refused caller is told to wait 3 * 60 - 125 = 55 seconds. It follows the
// service's clock, so a test can reach the next minute with Advance.
void BackendService::Throttle(const std::string& playerId) {
    if (_limits.CallsPerMinute <= 0) return;
    auto sinceEpoch = std::chrono::duration<double>(_clock.Now().time_since_epoch()).count();
    auto minute = static_cast<int64_t>(sinceEpoch / 60.0);
    // Covers the lookup as well as the counting, since a player's first call inserts an entry into
    // the shared map.
    std::lock_guard lock(_throttleMutex);
    auto& [current, calls] = _callsThisMinute[playerId];
    // The count starts afresh with the first call in a new minute; players who stay away cost no
    // work.
    if (current != minute) {
        current = minute;
        calls = 0;
    }
    if (++calls <= _limits.CallsPerMinute) return;
    BackendError error = MakeError(BackendErrorKind::RequestRateLimitExceeded, "Too many calls; try again later");
    error.RetryAfterSeconds = static_cast<double>(minute + 1) * 60.0 - sinceEpoch;
    throw CallFailure{error};
}

// The resulting text holds the salt and the cost settings along with the hash, so changing the
// limits does not stop older passwords from being verified. Hashing fails mainly when the memory
// it asks for is not available.
std::string BackendService::HashPassword(const std::string& password) const {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), _limits.PasswordOpsLimit, _limits.PasswordMemLimit) !=
        0) {
        Fail(BackendErrorKind::InternalServerError, "The password could not be stored");
    }
    return hash;
}

// The common end of the login and register methods: opens a session and adds the extra data the
// request asked for.
Value BackendService::LoginAnswer(Call& call, const StoredPlayer& player, bool newlyCreated) {
    GetPlayerCombinedInfoRequestParams wanted;
    if (const Value* params = call.Object("InfoRequestParameters", false)) {
        try {
            // A switch of the wrong type throws during conversion; here that becomes a field error
            // instead of an internal server error.
            from_json(*params, wanted);
        } catch (const std::exception&) {
            call.Bad("InfoRequestParameters", "must hold true or false switches");
        }
    }
    // This second Check covers InfoRequestParameters and comes before the session is created, so a
    // refused answer leaves no unused ticket in the store.
    call.Check();
    std::string ticket = RandomHex(32);
    _store->CreateSession(ticket, player.PlayerId,
                          _clock.Now() + std::chrono::duration_cast<Engine::DateTime::duration>(
                                             std::chrono::duration<double>(_limits.SessionSeconds)));
    LoginResult result;
    result.SessionTicket = ticket;
    result.PlayFabId = player.PlayerId;
    result.NewlyCreated = newlyCreated;
    auto& payload = result.InfoResultPayload;
    if (wanted.GetUserAccountInfo) payload.AccountInfo = UserAccountInfo{player.PlayerId, {player.DisplayName}, {player.Email}};
    if (wanted.GetUserData) payload.UserData = _store->GetUserData(player.PlayerId, {}, false);
    if (wanted.GetTitleData) payload.TitleData = _store->GetTitleData({});
    // Statistics are also loaded when only the profile needs them. This condition must cover the
    // one that fills profile.Statistics below, which dereferences the optional without a test.
    if (wanted.GetPlayerStatistics || (wanted.GetPlayerProfile && wanted.ProfileConstraints.ShowStatistics)) {
        payload.PlayerStatistics = _store->GetStatistics(player.PlayerId);
    }
    if (wanted.GetPlayerProfile) {
        PlayerProfileModel profile;
        profile.PlayerId = player.PlayerId;
        if (wanted.ProfileConstraints.ShowDisplayName) profile.DisplayName = player.DisplayName;
        if (wanted.ProfileConstraints.ShowStatistics) profile.Statistics = *payload.PlayerStatistics;
        payload.PlayerProfile = profile;
        // When the statistics were fetched for the profile alone, the separate list is taken out
        // again, as the client did not ask for it.
        if (!wanted.GetPlayerStatistics) payload.PlayerStatistics.reset();
    }
    if (wanted.GetUserVirtualCurrency) payload.UserVirtualCurrency = _store->GetCurrency(player.PlayerId);
    if (wanted.GetUserInventory) payload.UserInventory = std::vector<ItemInstance>();
    return ToJson(result);
}

Value BackendService::LoginWithCustomID(Call& call) {
    std::string customId = call.String("CustomId", true);
    bool create = call.Bool("CreateAccount", false);
    call.Check();
    auto player = _store->FindPlayerByCustomId(customId);
    bool created = false;
    if (!player && create) {
        StoredPlayer fresh;
        fresh.PlayerId = RandomHex(8);
        fresh.CustomId = customId;
        fresh.Created = _clock.Now();
        // The lookup after this serves both outcomes. If a parallel login won, created stays
        // false, so only the call that really made the account reports NewlyCreated.
        created = _store->CreatePlayer(fresh);
        player = _store->FindPlayerByCustomId(customId);  // a parallel first login may have made it
    }
    if (!player) Fail(BackendErrorKind::AccountNotFound, "No account has this custom id");
    return LoginAnswer(call, *player, created);
}

Value BackendService::LoginWithEmailAddress(Call& call) {
    std::string email = call.String("Email", true);
    std::string password = call.String("Password", true);
    call.Check();
    // An account made by custom id has an empty password hash; the test below refuses it before
    // verification. The verify call takes its cost settings from the stored hash, not from the
    // current limits.
    auto player = _store->FindPlayerByEmail(email);
    // The same answer for an unknown e-mail and a wrong password: the call tells nobody which accounts exist.
    if (!player || player->PasswordHash.empty() ||
        crypto_pwhash_str_verify(player->PasswordHash.c_str(), password.data(), password.size()) != 0) {
        Fail(BackendErrorKind::InvalidEmailOrPassword, "The e-mail address or the password is wrong");
    }
    return LoginAnswer(call, *player, false);
}

Value BackendService::RegisterPlayFabUser(Call& call) {
    std::string email = call.String("Email", true);
    std::string password = call.String("Password", true);
    std::string displayName = call.DisplayName(false);
    // Empty texts are skipped in these two tests because String has already reported them; the
    // client would otherwise get two complaints for one missing field.
    if (!email.empty() && !IsEmail(email)) call.Bad("Email", "is not an e-mail address");
    if (!password.empty() && (password.size() < 6 || password.size() > 100)) {
        call.Bad("Password", "must be 6 to 100 characters long");
    }
    call.Check();
    StoredPlayer player;
    player.PlayerId = RandomHex(8);
    player.Email = email;
    // Hashing is slow and memory-hungry by design, so it waits until the fields have passed Check.
    player.PasswordHash = HashPassword(password);
    player.DisplayName = displayName;
    player.Created = _clock.Now();
    // The store's refusal is itself the test for a taken address; there is no lookup beforehand.
    if (!_store->CreatePlayer(player)) {
        Fail(BackendErrorKind::EmailAddressNotAvailable, "An account with this e-mail address exists already");
    }
    // Registering also logs the player in. Only the ticket is taken from the login answer.
    Value answer = LoginAnswer(call, player, true);
    return Value{{"PlayFabId", player.PlayerId}, {"SessionTicket", answer["SessionTicket"]}, {"Username", ""}};
}

Value BackendService::UpdateUserTitleDisplayName(Call& call) {
    std::string name = call.DisplayName(true);
    call.Check();
    _store->SetDisplayName(call.PlayerId, name);
    return Value{{"DisplayName", name}};
}

Value BackendService::GetAccountInfo(Call& call) {
    std::string playerId = call.String("PlayFabId", false);
    call.Check();
    // Giving one's own id means the same as giving none, so both forms include the private part.
    bool own = playerId.empty() || playerId == call.PlayerId;
    auto player = _store->FindPlayer(own ? call.PlayerId : playerId);
    if (!player) Fail(BackendErrorKind::AccountNotFound, "No account has this id");
    Value info{{"PlayFabId", player->PlayerId}, {"TitleInfo", {{"DisplayName", player->DisplayName}}}};
    // Of another account only the display name is shown: never its e-mail or custom id.
    if (own) info["PrivateInfo"] = Value{{"Email", player->Email}};
    return Value{{"AccountInfo", info}};
}

Value BackendService::UpdateUserData(Call& call) {
    std::map<std::string, RecordWrite> writes;
    // Removals come from two places: this list and null values in Data, which are added to it
    // below.
    std::vector<std::string> removes = call.Keys("KeysToRemove", false);
    std::string permissionText = call.String("Permission", false);
    // One permission applies to all records written by the call. Left out, it is Private, so data
    // is shared only on request.
    UserDataPermission permission = UserDataPermission::Private;
    if (!permissionText.empty()) {
        auto parsed = ParsePermission(permissionText);
        if (!parsed) call.Bad("Permission", "must be Public or Private");
        else permission = *parsed;
    }
    size_t bytes = 0;
    if (const Value* data = call.Object("Data", false)) {
        for (const auto& [key, value] : data->items()) {
            call.CheckKey("Data", key);
            if (value.is_null()) {
                removes.push_back(key);
            } else if (!value.is_string()) {
                call.Bad("Data", "value of " + key.substr(0, _limits.MaxKeyLength) + " must be a text");
            } else {
                writes[key] = {value.get<std::string>(), permission};
                // Keys count as well as values: "LEVEL" with a 20-byte text adds 25 bytes.
                bytes += key.size() + writes[key].Value.size();
            }
        }
    }
    // Writes and removals share one limit. With the default of 10, six writes and four removals
    // pass; one more of either is refused. A key in both lists counts twice.
    if (static_cast<int>(writes.size() + removes.size()) > _limits.MaxKeysPerCall) {
        call.Limit("Data", "changes more than " + std::to_string(_limits.MaxKeysPerCall) + " keys");
    }
    if (bytes > _limits.MaxValueBytesPerCall) {
        call.Limit("Data", "holds more than " + std::to_string(_limits.MaxValueBytesPerCall) + " bytes");
    }
    call.Check();
    // All changes of the call go to the store together with a single time.
    int version = _store->UpdateUserData(call.PlayerId, writes, removes, _clock.Now());
    return Value{{"DataVersion", version}};
}

Value BackendService::GetUserData(Call& call) {
    std::string playerId = call.String("PlayFabId", false);
    bool own = playerId.empty() || playerId == call.PlayerId;
    // Reading another player's records needs a Keys field; one's own can be read without it.
    std::vector<std::string> keys = call.Keys("Keys", !own);
    call.Check();
    if (!own && !_store->FindPlayer(playerId)) Fail(BackendErrorKind::AccountNotFound, "No account has this id");
    Value data = Value::object();
    // The last argument tells the store that the reader is not the owner of the records.
    for (const auto& [key, record] : _store->GetUserData(own ? call.PlayerId : playerId, keys, !own)) {
        data[key] = ToJson(record);
    }
    return Value{{"Data", data}};
}

Value BackendService::GetTitleData(Call& call) {
    std::vector<std::string> keys = call.Keys("Keys", false);
    call.Check();
    Value data = Value::object();
    for (const auto& [key, value] : _store->GetTitleData(keys)) data[key] = value;
    return Value{{"Data", data}};
}

// Walks the raw body because Call has no reader for lists of objects. One bad entry refuses the
// whole call, so no statistic is changed in part.
Value BackendService::UpdatePlayerStatistics(Call& call) {
    std::map<std::string, int> values;
    auto it = call.Body().find("Statistics");
    if (it == call.Body().end() || !it->is_array()) {
        call.Bad("Statistics", "must be a list of {StatisticName, Value}");
    } else {
        for (const auto& entry : *it) {
            // Each test protects the next: presence before type, and type before the 64-bit read
            // that checks the int range. A Value of 3000000000 is refused and not cut down.
            if (!entry.is_object() || !entry.contains("StatisticName") || !entry["StatisticName"].is_string() ||
                !entry.contains("Value") || !entry["Value"].is_number_integer() ||
                entry["Value"].get<int64_t>() < INT_MIN || entry["Value"].get<int64_t>() > INT_MAX) {
                call.Bad("Statistics", "entries need a StatisticName text and a whole-number Value");
                continue;
            }
            std::string name = entry["StatisticName"].get<std::string>();
            call.CheckKey("Statistics", name);
            // A name given twice keeps its last value, though the limit below counts both entries.
            values[name] = static_cast<int>(entry["Value"].get<int64_t>());
        }
        if (static_cast<int>(it->size()) > _limits.MaxKeysPerCall) {
            call.Limit("Statistics", "changes more than " + std::to_string(_limits.MaxKeysPerCall) + " statistics");
        }
    }
    call.Check();
    _store->UpdateStatistics(call.PlayerId, values);
    return Value::object();
}

Value BackendService::GetPlayerStatistics(Call& call) {
    std::vector<std::string> names = call.Keys("StatisticNames", false);
    call.Check();
    std::vector<StatisticValue> statistics = _store->GetStatistics(call.PlayerId);
    // Filters after loading: with no names given everything stays, and an unknown name is simply
    // missing from the answer, not an error.
    std::erase_if(statistics, [&](const StatisticValue& statistic) {
        return !names.empty() && std::find(names.begin(), names.end(), statistic.StatisticName) == names.end();
    });
    return Value{{"Statistics", ToJsonList(statistics)}};
}

Value BackendService::GetLeaderboard(Call& call) {
    std::string name = call.String("StatisticName", true);
    int start = call.Int("StartPosition", false, 0, 0, INT_MAX);
    // Asking for more rows than the limit is an error; the number is not lowered silently.
    int count = call.Int("MaxResultsCount", false, 10, 1, _limits.MaxLeaderboardResults);
    call.Check();
    return Value{{"Leaderboard", ToJsonList(_store->GetLeaderboard(name, start, count))}};
}

Value BackendService::GetLeaderboardAroundPlayer(Call& call) {
    std::string name = call.String("StatisticName", true);
    int count = call.Int("MaxResultsCount", false, 10, 1, _limits.MaxLeaderboardResults);
    std::string playerId = call.String("PlayFabId", false);
    call.Check();
    std::vector<PlayerLeaderboardEntry> rows;
    // A player without a value has no place on the board: the answer is empty.
    if (auto position = _store->GetPosition(name, playerId.empty() ? call.PlayerId : playerId)) {
        // Puts the player in the middle of the rows. Position 7 with count 5 starts at 7 - 2 = 5;
        // position 1 with count 10 would start at -3 and is held at 0. An even count leaves one
        // more row after the player than before.
        rows = _store->GetLeaderboard(name, std::max(0, *position - (count - 1) / 2), count);
    }
    return Value{{"Leaderboard", ToJsonList(rows)}};
}

Value BackendService::WritePlayerEvent(Call& call) {
    std::string name = call.String("EventName", true, 64);
    const Value* body = call.Object("Body", false);
    std::string timestampText = call.String("Timestamp", false);
    // The service's time stands in when the client sends none, and also until a sent one has
    // proved valid.
    Engine::DateTime timestamp = _clock.Now();
    if (!timestampText.empty()) {
        auto parsed = Engine::Json::ParseDate(timestampText);
        if (!parsed) call.Bad("Timestamp", "must be an ISO 8601 time");
        else if (!IsStorableTime(*parsed)) call.Bad("Timestamp", "must lie between the years 1677 and 2262");
        else timestamp = *parsed;
    }
    // The size is measured on the JSON as it will be stored, so spaces between elements in the
    // request do not count.
    std::string bodyText = body ? Engine::Json::Dump(*body) : "{}";
    if (bodyText.size() > _limits.MaxValueBytesPerCall) {
        call.Limit("Body", "holds more than " + std::to_string(_limits.MaxValueBytesPerCall) + " bytes");
    }
    // String has limited the length already; this adds the test for control characters.
    call.CheckKey("EventName", name);
    call.Check();
    _store->WriteEvent(call.PlayerId, name, bodyText, timestamp);
    return Value{{"EventId", RandomHex(8)}};
}

// Each path ends in Fail, so a client gets one of two errors: one for a name that is reserved, one
// for a name that is unknown.
Value BackendService::ExecuteCloudScript(Call& call) {
    std::string function = call.String("FunctionName", true);
    call.Check();
    // Title data belongs to the operators (vantor-backend's admin command); no client may write it.
    if (function == "SetTitleData") {
        Fail(BackendErrorKind::CloudScriptNotPermitted, "Clients may not run SetTitleData");
    }
    Fail(BackendErrorKind::CloudScriptNotFound, "There is no cloud-script function of that name");
}

// Serves both directions, with sign 1 or -1. Amount cannot be negative, so a subtraction cannot be
// used to add, and sign * amount always fits an int because -INT_MAX does.
Value BackendService::AdjustCurrency(Call& call, int sign) {
    std::string code = call.String("VirtualCurrency", true, 2);
    int amount = call.Int("Amount", true, 0, 0, INT_MAX);
    if (!code.empty() && !IsCurrencyCode(code)) call.Bad("VirtualCurrency", "must be two capital letters");
    call.Check();
    // No balance back means the store refused the change. The answer is InsufficientFunds for
    // additions as well, where the upper end of the range is the one passed.
    auto balance = _store->AdjustCurrency(call.PlayerId, code, sign * amount);
    if (!balance) Fail(BackendErrorKind::InsufficientFunds, "The balance would leave its range");
    return Value{{"PlayFabId", call.PlayerId}, {"VirtualCurrency", code}, {"BalanceChange", sign * amount},
                 {"Balance", *balance}};
}

Value BackendService::AddUserVirtualCurrency(Call& call) { return AdjustCurrency(call, 1); }
Value BackendService::SubtractUserVirtualCurrency(Call& call) { return AdjustCurrency(call, -1); }

Value BackendService::RecordPurchase(Call& call) {
    PurchaseRecord purchase;
    purchase.PurchaseId = call.String("PurchaseId", true, 64);
    purchase.ProductId = call.String("ProductId", true, 100);
    // The price is in cents, so the upper bound of 100000000 stands for 1000000 whole units.
    purchase.PriceCents = call.Int("PriceCents", true, 0, 0, 100000000);
    if (!IsPurchaseId(purchase.PurchaseId)) call.Bad("PurchaseId", "may hold only letters, digits, '-' and '_'");
    if (HasControlCharacters(purchase.ProductId)) call.Bad("ProductId", "must not hold control characters");
    call.Check();
    purchase.Purchased = _clock.Now();
    // A purchase that is already recorded is no error: the call succeeds with NewlyRecorded false,
    // so a client unsure of an earlier attempt can repeat it.
    bool recorded = _store->RecordPurchase(call.PlayerId, purchase);
    return Value{{"PurchaseId", purchase.PurchaseId}, {"ProductId", purchase.ProductId}, {"NewlyRecorded", recorded}};
}

// Not in the handler table, so Handle cannot reach it. The size and key checks of client calls do
// not apply here.
void BackendService::AdminSetTitleData(const std::string& key, const std::string& value) {
    _store->SetTitleData(key, value);
}

// Returns the ids of the bots actually made, which may be fewer than count.
std::vector<std::string> BackendService::SeedBots(int count, unsigned seed) {
    static constexpr const char* NAMES[] = {"Ashwyn", "Brakka", "Cirelle", "Dorvan", "Elowen", "Fennick", "Garrow",
                                            "Hestia", "Ivarra", "Jorund", "Kestrel", "Lunet", "Morrow", "Nyssa",
                                            "Orrin", "Pellam", "Quillon", "Rhosyn", "Sable", "Tamsin"};
    // The seed repeats the levels and statistics but not the player ids, which come from
    // RandomHex. Adding or reordering draws changes the values a seed gives.
    std::mt19937 random(seed);
    std::vector<std::string> ids;
    int made = 0;
    // Extra tries make up for custom ids already taken. A second SeedBots(5, 7) is refused bot-7-0
    // to bot-7-4 and goes on with bot-7-5 to bot-7-9; the bound of 20 tries ends the loop when
    // none are free.
    for (int i = 0; made < count && i < count * 4; ++i) {
        StoredPlayer bot;
        bot.PlayerId = RandomHex(8);
        bot.CustomId = "bot-" + std::to_string(seed) + "-" + std::to_string(i);
        // The 20 names repeat, so bot 20 is "Ashwyn" again; display names are not unique among
        // bots.
        bot.DisplayName = NAMES[static_cast<size_t>(i) % std::size(NAMES)];
        bot.Created = _clock.Now();
        if (!_store->CreatePlayer(bot)) continue;
        ++made;
        // The remainder is 0 to 29, so levels run from 1 to 30.
        int level = 1 + static_cast<int>(random() % 30);
        _store->UpdateStatistics(bot.PlayerId, {{"TOTAL_GOLD", static_cast<int>(random() % 50000)},
                                                {"TOTAL_DIAMOND", static_cast<int>(random() % 2000)},
                                                {"TOTAL_RARITY", static_cast<int>(random() % 60)}});
        Value levelRecord{{"Name", "Level"}, {"Key", "LEVEL"}, {"Value", level}, {"InitValue", 1}};
        // Record values are texts, so the level goes in as dumped JSON. It is Public so that other
        // players can read it.
        _store->UpdateUserData(bot.PlayerId, {{"LEVEL", {Engine::Json::Dump(levelRecord), UserDataPermission::Public}}},
                               {}, _clock.Now());
        ids.push_back(bot.PlayerId);
    }
    return ids;
}

}  // namespace Platform::Backend
