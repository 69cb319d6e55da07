#pragma once
// LoginInfo: the saved login under "LOGIN_INFO". Password holds the password sealed with the install's key
// (Base64), never the clear text; loaded records carry the clear password only in memory.
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "game/core/mn/TypeLogin.h"

namespace Core::Login {

struct LoginInfo {
    ::Core::Login::TypeLogin TypeLogin = ::Core::Login::TypeLogin::CustomID;
    std::optional<std::string> Email;     // absent for CustomID
    std::optional<std::string> Password;  // absent for CustomID
    bool IsAutoLogin = false;
};

VANTOR_JSON(LoginInfo, TypeLogin, Email, Password, IsAutoLogin)

}  // namespace Core::Login
