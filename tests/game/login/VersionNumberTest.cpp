/*
 * Checks how dotted version texts are parsed and ordered. Parse gives an empty result for a
 * malformed text instead of throwing, and operator< then compares two parsed versions from the
 * left.
 */
#include "game/login/VersionNumber.h"

#include <gtest/gtest.h>

#include "engine/device/DeviceInfo.h"

using Vantor::Login::VersionNumber;

TEST(VersionNumber, ComparesPartByPartAndAMissingPartRanksLowest) {
    const struct {
        const char* App;
        const char* Minimum;
        bool Older;
    } cases[] = {
        {"1.0.4", "1.0.5", true},     {"1.0.4", "1.0.4", false},  {"1.0.4", "1.0.3", false},
        {"1.2", "1.2.0", true},       {"1.2.0", "1.2", false},    {"1.9", "1.10", true},
        {"2.0", "1.99.99.99", false}, {"0.1.0", "0.1.0.1", true},
    };
    for (const auto& c : cases) {
        auto app = VersionNumber::Parse(c.App);
        auto minimum = VersionNumber::Parse(c.Minimum);
        ASSERT_TRUE(app && minimum) << c.App << " " << c.Minimum;
        EXPECT_EQ(*app < *minimum, c.Older) << c.App << " against " << c.Minimum;
    }
}

TEST(VersionNumber, OnlyTwoToFourWholeParts) {
    for (const char* bad :
         {"", "1", "1.2.3.4.5", "1..2", ".1.2", "1.2.", "1.-2", "v1.2", "1.2 ", "1.2b", "\"1.2\""}) {
        EXPECT_FALSE(VersionNumber::Parse(bad)) << '"' << bad << '"';
    }
    EXPECT_EQ(VersionNumber::Parse("10.0.3.7")->Parts, (std::vector<long long>{10, 0, 3, 7}));
}

TEST(VersionNumber, TheBuildsOwnVersionTakesPartInTheGate) {
    // The build's own version has to fit the same two-to-four-part format.
    EXPECT_TRUE(VersionNumber::Parse(Engine::DeviceInfo::AppVersion())) << Engine::DeviceInfo::AppVersion();
}
