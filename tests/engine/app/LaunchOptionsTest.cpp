/*
 * Pins down the parser from both sides: which command lines yield options, with which values, and
 * which yield no options but an exact error text. Good lines are checked field by field, bad ones
 * through a table of arguments and messages.
 */
#include "engine/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// Takes the list by value so that a test can pass its arguments in braces; they stay alive until
// parsing has returned.
std::optional<LaunchOptions> Parse(std::vector<const char*> args, std::string& error) {
    return LaunchOptions::Parse(args, error);
}

}  // namespace

TEST(LaunchOptions, GoodCommandLines) {
    std::string error;
    auto none = Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Headless);
    // -1 marks a count nobody gave. It cannot clash with a given one, since --frames starts at 1.
    EXPECT_EQ(none->Frames, -1);
    EXPECT_FALSE(none->Seed);

    auto headless = Parse({"--headless"}, error);
    ASSERT_TRUE(headless);
    // --headless alone brings its own frame count; the next case shows that an explicit --frames
    // wins even when --headless comes after it.
    EXPECT_EQ(headless->Frames, LaunchOptions::DEFAULT_HEADLESS_FRAMES);

    // The top of both ranges: the largest 32-bit signed and unsigned values must neither wrap nor
    // be refused.
    auto all = Parse(
        {"--frames", "2147483647", "--seed", "4294967295", "--headless", "--screenshot", "a.png"}, error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->Frames, 2147483647);
    EXPECT_EQ(all->Seed, 4294967295u);
    EXPECT_EQ(all->Screenshot, "a.png");
    auto low = Parse({"--frames", "1", "--seed", "0"}, error);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->Frames, 1);
    EXPECT_EQ(low->Seed, 0u);
    EXPECT_TRUE(Parse({"--help"}, error)->Help);
    EXPECT_FALSE(low->DebugOverlays);
    EXPECT_TRUE(Parse({"--debug-overlays", "--headless"}, error)->DebugOverlays);
}

// Every bad command line is refused with a message naming the option and what it takes.
TEST(LaunchOptions, BadCommandLinesNameTheOptionAndTheAcceptedValues) {
    const std::string frames = "a whole number of frames from 1 to 2147483647";
    const std::string seed = "a whole number from 0 to 4294967295";
    struct Case {
        std::vector<const char*> Args;
        std::string Error;
    };
    // Numbers are judged as written: 2147483648 is one past the largest int, 4294967296 would wrap
    // to 0 in 32 bits, and the long row of nines overflows 64 bits as well. Signs, spaces,
    // fractions, exponents and hex are refused too.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value: " + frames},
        {{"--frames", ""}, "--frames takes " + frames + ", got ''"},
        {{"--frames", "0"}, "--frames takes " + frames + ", got '0'"},
        {{"--frames", "-5"}, "--frames takes " + frames + ", got '-5'"},
        {{"--frames", "+5"}, "--frames takes " + frames + ", got '+5'"},
        {{"--frames", "2147483648"}, "--frames takes " + frames + ", got '2147483648'"},
        {{"--frames", "4294967296"}, "--frames takes " + frames + ", got '4294967296'"},
        {{"--frames", "99999999999999999999999"},
         "--frames takes " + frames + ", got '99999999999999999999999'"},
        {{"--frames", "12.5"}, "--frames takes " + frames + ", got '12.5'"},
        {{"--frames", " 12"}, "--frames takes " + frames + ", got ' 12'"},
        {{"--frames", "1e3"}, "--frames takes " + frames + ", got '1e3'"},
        {{"--headless", "--frames"}, "--frames needs a value: " + frames},
        {{"--seed"}, "--seed needs a value: " + seed},
        {{"--seed", "4294967296"}, "--seed takes " + seed + ", got '4294967296'"},
        {{"--seed", "-1"}, "--seed takes " + seed + ", got '-1'"},
        {{"--seed", "0x10"}, "--seed takes " + seed + ", got '0x10'"},
        {{"--screenshot"}, "--screenshot needs a value: the name of a PNG file"},
        {{"--screenshot", ""}, "--screenshot takes the name of a PNG file, got ''"},
        {{"--screenshot", "--headless"}, "--screenshot takes the name of a PNG file, got '--headless'"},
        {{"--frames", "5", "--frames", "6"}, "--frames is given more than once"},
        {{"--window"}, "Unknown option '--window' (try --help)"},
        {{"--frames=5"}, "Unknown option '--frames=5' (try --help)"},
        {{"5"}, "Unknown option '5' (try --help)"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by the row before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Parse(c.Args, error)) << c.Error;
        EXPECT_EQ(error, c.Error);
    }
}
