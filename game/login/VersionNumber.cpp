/*
 * Splits a version text at its dots into numbers and orders two versions by those numbers, so 1.10
 * ranks above 1.9.
 */
#include "game/login/VersionNumber.h"

#include <algorithm>
#include <charconv>

namespace Vantor::Login {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    VersionNumber version;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        // Any 18 digits fit in a long long, so from_chars below cannot overflow. A trailing dot,
        // as in "1.2.", leaves an empty last part and is rejected.
        if (part.empty() || part.size() > 18) return std::nullopt;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
        }
        // The part holds digits only by now, so from_chars consumes all of it.
        long long value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        version.Parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (version.Parts.size() < 2 || version.Parts.size() > 4) return std::nullopt;
    return version;
}

bool operator<(const VersionNumber& a, const VersionNumber& b) {
    const size_t common = std::min(a.Parts.size(), b.Parts.size());
    for (size_t i = 0; i < common; ++i) {
        if (a.Parts[i] != b.Parts[i]) return a.Parts[i] < b.Parts[i];
    }
    return a.Parts.size() < b.Parts.size();
}

}  // namespace Vantor::Login
