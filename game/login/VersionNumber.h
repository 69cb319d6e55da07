#pragma once
// VersionNumber: a dotted app version of two to four non-negative whole parts ("1.0.4"), compared part by
// part from the left; a missing part ranks below any present one, so 1.2 is older than 1.2.0.
#include <optional>
#include <string_view>
#include <vector>

namespace Vantor::Login {

struct VersionNumber {
    std::vector<long long> Parts;

    // Nothing for any other text (a sign, spaces, an empty part, one part or more than four).
    static std::optional<VersionNumber> Parse(std::string_view text);

    friend bool operator<(const VersionNumber& a, const VersionNumber& b);
};

}  // namespace Vantor::Login
