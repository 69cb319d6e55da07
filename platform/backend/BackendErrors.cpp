/*
 * Turns error kinds into the fields sent over the wire and back. MakeError fills a BackendError
 * from the table in Info, and ErrorEnvelope writes such an error as JSON, taking the status text
 * from its HTTP code. ParseErrorEnvelope goes the other way on the receiving side and gives a
 * usable error whatever the body holds. None of the functions keep state, so they can be called
 * from several threads at once.
 */
#include "platform/backend/BackendErrors.h"

namespace Platform::Backend {

namespace {

struct KindInfo {
    int HttpCode;
    const char* Name;
    int Number;
};

// The single table of codes, names and numbers. Clients receive these names and numbers, so
// changing an entry changes the protocol.
KindInfo Info(BackendErrorKind kind) {
    switch (kind) {
        case BackendErrorKind::InvalidRequest: return {400, "InvalidRequest", 1000};
        case BackendErrorKind::InvalidParams: return {400, "InvalidParams", 1001};
        case BackendErrorKind::APINotFound: return {404, "APINotFound", 1002};
        case BackendErrorKind::NotAuthenticated: return {401, "NotAuthenticated", 1003};
        case BackendErrorKind::AccountNotFound: return {404, "AccountNotFound", 1004};
        case BackendErrorKind::InvalidEmailOrPassword: return {401, "InvalidEmailOrPassword", 1005};
        case BackendErrorKind::EmailAddressNotAvailable: return {409, "EmailAddressNotAvailable", 1006};
        case BackendErrorKind::DataLimitExceeded: return {400, "DataLimitExceeded", 1007};
        case BackendErrorKind::InsufficientFunds: return {400, "InsufficientFunds", 1008};
        case BackendErrorKind::CloudScriptNotPermitted: return {403, "CloudScriptNotPermitted", 1009};
        case BackendErrorKind::CloudScriptNotFound: return {404, "CloudScriptNotFound", 1010};
        case BackendErrorKind::RequestRateLimitExceeded: return {429, "APIClientRequestRateLimitExceeded", 1011};
        case BackendErrorKind::InternalServerError: return {500, "InternalServerError", 1012};
        case BackendErrorKind::ServiceUnavailable: return {503, "ServiceUnavailable", 1013};
        case BackendErrorKind::InjectedFault: return {500, "InjectedFault", 1014};
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind lacks its row.
    return {500, "InternalServerError", 1012};
}

// Works from the code and not the kind, because a caller may replace HttpCode after MakeError; 413
// belongs to no kind and arrives that way.
const char* StatusText(int code) {
    switch (code) {
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 409: return "Conflict";
        case 413: return "PayloadTooLarge";
        case 429: return "TooManyRequests";
        case 503: return "ServiceUnavailable";
        default: return "InternalServerError";
    }
}

}  // namespace

BackendError MakeError(BackendErrorKind kind, std::string message) {
    KindInfo info = Info(kind);
    BackendError error;
    error.HttpCode = info.HttpCode;
    error.Error = info.Name;
    error.ErrorCode = info.Number;
    error.ErrorMessage = std::move(message);
    return error;
}

std::string SuccessEnvelope(const Engine::Json::Value& data) {
    Engine::Json::Value envelope = Engine::Json::Value::object();
    envelope["code"] = 200;
    envelope["status"] = "OK";
    envelope["data"] = data;
    return Engine::Json::Dump(envelope);
}

std::string ErrorEnvelope(const BackendError& error) {
    Engine::Json::Value envelope = Engine::Json::Value::object();
    envelope["code"] = error.HttpCode;
    envelope["status"] = StatusText(error.HttpCode);
    envelope["error"] = error.Error;
    envelope["errorCode"] = error.ErrorCode;
    envelope["errorMessage"] = error.ErrorMessage;
    // Set before the loop so that an error without field details still carries an empty object and
    // not null.
    envelope["errorDetails"] = Engine::Json::Value::object();
    for (const auto& [field, messages] : error.ErrorDetails) envelope["errorDetails"][field] = messages;
    if (error.HttpCode == 429) envelope["retryAfterSeconds"] = error.RetryAfterSeconds;
    return Engine::Json::Dump(envelope);
}

BackendError ParseErrorEnvelope(int httpCode, std::string_view body) {
    // Every field gets a fallback first; the envelope then overwrites what it provides.
    BackendError error = MakeError(BackendErrorKind::InternalServerError, "Unexpected answer from the backend");
    // The code of the HTTP answer counts; the envelope's own "code" is not read.
    error.HttpCode = httpCode;
    // With exceptions turned off, invalid JSON gives a discarded value, which is not an object and
    // so returns the fallback.
    Engine::Json::Value envelope = Engine::Json::Value::parse(body, nullptr, false);
    if (!envelope.is_object()) return error;
    try {
        // The order decides what survives a field of the wrong type: if errorCode is a text, the
        // name is already taken over, while the number and message keep their fallbacks.
        if (envelope.contains("error")) error.Error = envelope["error"].get<std::string>();
        if (envelope.contains("errorCode")) error.ErrorCode = envelope["errorCode"].get<int>();
        if (envelope.contains("errorMessage")) error.ErrorMessage = envelope["errorMessage"].get<std::string>();
        if (envelope.contains("retryAfterSeconds")) error.RetryAfterSeconds = envelope["retryAfterSeconds"].get<double>();
        if (auto details = envelope.find("errorDetails"); details != envelope.end() && details->is_object()) {
            for (const auto& [field, messages] : details->items()) {
                error.ErrorDetails[field] = messages.get<std::vector<std::string>>();
            }
        }
    } catch (const std::exception&) {
        // A malformed envelope keeps what was read so far.
    }
    return error;
}

}  // namespace Platform::Backend
