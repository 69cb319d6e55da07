/*
 * Converts permissions to and from their wire form and flattens an error into log text. Writing
 * gives a name, while reading takes a name in any letter case or a number. Unknown input throws
 * instead of falling back to a default.
 */
#include "platform/backend/BackendTypes.h"

#include <algorithm>
#include <cctype>

namespace Platform::Backend {

const char* PermissionName(UserDataPermission permission) {
    // Any value other than Public reads as "Private", the narrower access.
    return permission == UserDataPermission::Public ? "Public" : "Private";
}

std::optional<UserDataPermission> ParsePermission(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "public") return UserDataPermission::Public;
    if (lower == "private") return UserDataPermission::Private;
    return std::nullopt;
}

void to_json(Engine::Json::Value& j, UserDataPermission p) { j = PermissionName(p); }

void from_json(const Engine::Json::Value& j, UserDataPermission& p) {
    // Older caches and enum-as-number writers give the member's number.
    if (j.is_number_integer()) {
        int n = j.get<int>();
        // Checked before the cast, so 2 or -1 throws and leaves p untouched.
        if (n != 0 && n != 1) throw std::invalid_argument("permission number out of range");
        p = static_cast<UserDataPermission>(n);
        return;
    }
    auto parsed = ParsePermission(j.get<std::string>());
    if (!parsed) throw std::invalid_argument("permission is neither Public nor Private");
    p = *parsed;
}

std::string BackendError::GenerateErrorReport() const {
    std::string report = ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails) {
        // Two messages under Email add two lines, each starting "Email: "; fields come in map
        // order.
        for (const auto& message : messages) report += "\n" + field + ": " + message;
    }
    return report;
}

}  // namespace Platform::Backend
