#pragma once
// The service's error kinds with their HTTP codes, wire names and numbers, and the envelopes of the wire.
#include <string>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

enum class BackendErrorKind {
    InvalidRequest,            // the body is not a JSON object, or too large
    InvalidParams,             // a field is missing, of the wrong type or out of range (details per field)
    APINotFound,               // no such method
    NotAuthenticated,          // no ticket, an unknown one or an expired one
    AccountNotFound,
    InvalidEmailOrPassword,
    EmailAddressNotAvailable,
    DataLimitExceeded,         // too many keys or bytes in one call
    InsufficientFunds,
    CloudScriptNotPermitted,   // the function exists but clients may not run it
    CloudScriptNotFound,
    RequestRateLimitExceeded,  // 429, with a retry time
    InternalServerError,
    ServiceUnavailable,        // offline, or the server cannot be reached
    InjectedFault,             // a test's scripted failure
};

BackendError MakeError(BackendErrorKind kind, std::string message);

// {"code":200,"status":"OK","data":...}
std::string SuccessEnvelope(const Engine::Json::Value& data);
std::string ErrorEnvelope(const BackendError& error);
// Reads an error envelope; a body that is not one gives an InternalServerError with the HTTP code.
BackendError ParseErrorEnvelope(int httpCode, std::string_view body);

}  // namespace Platform::Backend
