/*
 * Checks the JSON mapping of plain structs and the dates inside them. VANTOR_JSON lists a struct's
 * fields, ToText writes them in that order, and FromText fills an existing object, keeping what
 * the text leaves out. Bad input is logged and changes nothing in the object. Dates are parsed to
 * an instant in UTC and written back with seven fractional digits.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace JsonTestTypes {

// Blue skips to 7 so that a test can tell the stored value from the position in the list, which
// would be 2.
enum class Colour { Red = 0, Green = 1, Blue = 7 };

struct Inner {
    int Count = 1;
    std::string Label = "none";
};
VANTOR_JSON(Inner, Count, Label)

struct Record {
    std::string Name = "default";
    int Level = 3;
    float Ratio = 0.5f;
    bool Flag = false;
    Colour Tint = Colour::Green;
    Engine::DateTime When{};
    std::vector<int> Values;
    std::optional<int> Maybe;
    Inner Child;
    std::map<std::string, int> Counts;
};
// The order of this list is the order of the keys in the written text.
VANTOR_JSON(Record, Name, Level, Ratio, Flag, Tint, When, Values, Maybe, Child, Counts)

}  // namespace JsonTestTypes

using namespace JsonTestTypes;
using Engine::Json::FromText;
using Engine::Json::ToText;

TEST(Json, WritesFieldsInDeclaredOrderWithEnumsAsIntegers) {
    Record r;
    r.When = *Engine::Json::ParseDate("2026-12-26T02:01:31.1234567Z");
    r.Tint = Colour::Blue;
    // Empty members are still written: a list as [], a map as {} and an optional as null.
    EXPECT_EQ(ToText(r),
              R"({"Name":"default","Level":3,"Ratio":0.5,"Flag":false,"Tint":7,)"
              R"("When":"2026-12-26T02:01:31.1234567Z","Values":[],"Maybe":null,)"
              R"("Child":{"Count":1,"Label":"none"},"Counts":{}})");
}

TEST(Json, RoundTripsEveryField) {
    // Each field gets a value other than its default, so one lost on the way out or back would
    // show in the comparison.
    Record r;
    r.Name = "hero";
    r.Level = 42;
    r.Ratio = 0.25f;
    r.Flag = true;
    r.Tint = Colour::Red;
    r.When = *Engine::Json::ParseDate("1999-01-02T03:04:05.0000001Z");
    r.Values = {1, 2, 3};
    r.Maybe = 9;
    r.Child = {5, "x"};
    r.Counts = {{"a", 1}, {"b", 2}};
    Record back;
    ASSERT_TRUE(FromText(ToText(r), back));
    EXPECT_EQ(ToText(back), ToText(r));
    EXPECT_EQ(back.When, r.When);
}

TEST(Json, FillsInPlaceIgnoringUnknownAndKeepingMissing) {
    Record r;
    r.Name = "kept";
    r.Child.Label = "kept too";
    // The nested object is filled in place too: Child gets its new Count but keeps the Label set
    // above.
    ASSERT_TRUE(FromText(R"({"Level":9,"Unknown":{"deep":[1,2]},"Child":{"Count":4}})", r));
    EXPECT_EQ(r.Name, "kept");
    EXPECT_EQ(r.Level, 9);
    EXPECT_EQ(r.Child.Count, 4);
    EXPECT_EQ(r.Child.Label, "kept too");
}

TEST(Json, NullClearsOptionalsAndLeavesOthers) {
    Record r;
    r.Maybe = 3;
    // null empties the optional, but for a plain field it counts as missing, so Name keeps its
    // value.
    ASSERT_TRUE(FromText(R"({"Maybe":null,"Name":null})", r));
    EXPECT_FALSE(r.Maybe.has_value());
    EXPECT_EQ(r.Name, "default");
}

TEST(Json, MalformedInputIsLoggedAndLeavesTheObjectUntouched) {
    const char* cases[] = {
        "",                          // empty
        "{",                         // truncated
        "not json",                  // garbage
        R"({"Level":"high"})",       // wrong type
        R"({"When":"yesterday"})",   // bad date
        R"([1,2,3])",                // not an object
        R"({"Child":5})",            // nested not an object
    };
    for (const char* text : cases) {
        Engine::LogCapture log;
        Record r;
        // 11 differs from the default of 3, so resetting the record on failure would be caught as
        // well as a partial fill.
        r.Level = 11;
        EXPECT_FALSE(FromText(text, r, "record")) << text;
        EXPECT_EQ(r.Level, 11) << text;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "record: invalid JSON")) << text;
    }
}

TEST(Json, DatesAcceptRoundTripVariants) {
    using Engine::Json::ParseDate;
    auto base = ParseDate("2026-03-01T00:00:00Z");
    ASSERT_TRUE(base);
    EXPECT_EQ(ParseDate("2026-03-01T00:00:00.0000000Z"), base);
    // The offset is subtracted to reach UTC: 02:00 at +02:00 is midnight, and 23:00 the day before
    // at -01:00 is the same midnight.
    EXPECT_EQ(ParseDate("2026-03-01T02:00:00+02:00"), base);
    EXPECT_EQ(ParseDate("2026-02-28T23:00:00-01:00"), base);
    EXPECT_FALSE(ParseDate("2026-13-01T00:00:00Z"));
    EXPECT_FALSE(ParseDate("2026-03-01"));
    EXPECT_FALSE(ParseDate("2026-03-01T00:00:00Zjunk"));
    // Half a second before 1970 is a negative time, so it must round down to 23:59:59 with .5 left
    // over, not towards zero.
    EXPECT_EQ(Engine::Json::FormatDate(*ParseDate("1969-12-31T23:59:59.5Z")), "1969-12-31T23:59:59.5000000Z");
}

TEST(Json, DatesOutsideTheCalendarOrWithImpossibleOffsetsAreRefused) {
    using Engine::Json::ParseDate;
    // 1900 is no leap year, being divisible by 100 but not by 400, while 2000 below is one.
    // Offsets stop at 23 hours and 59 minutes.
    for (const char* bad :
         {"2026-02-29T00:00:00Z", "2026-02-31T00:00:00Z", "2026-04-31T00:00:00Z", "1900-02-29T00:00:00Z",
          "2026-00-10T00:00:00Z", "2026-03-01T24:00:00Z", "2026-03-01T00:00:00+99:99", "2026-03-01T00:00:00+24:00",
          "2026-03-01T00:00:00-05:60"}) {
        std::string problem;
        EXPECT_FALSE(ParseDate(bad, problem)) << bad;
        // The message quotes the refused text, so a log line shows which date was wrong.
        EXPECT_NE(problem.find(bad), std::string::npos) << problem;
    }
    EXPECT_TRUE(ParseDate("2024-02-29T00:00:00Z"));
    EXPECT_TRUE(ParseDate("2000-02-29T00:00:00Z"));
    EXPECT_TRUE(ParseDate("2026-03-01T00:00:00+23:59"));

    // The refusal reaches a record as a logged error that leaves it untouched.
    Engine::LogCapture log;
    Record r;
    EXPECT_FALSE(FromText(R"({"When":"2026-02-31T00:00:00Z"})", r));
    EXPECT_EQ(r.When, Engine::DateTime{});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST(Json, EveryFourDigitYearReadsAndRoundTrips) {
    using Engine::Json::FormatDate;
    using Engine::Json::ParseDate;
    // The 2262 and 1677 dates lie just outside what 64-bit nanoseconds counted from 1970 can hold,
    // so they need a coarser clock.
    for (const char* text : {"9999-12-31T23:59:59.9999999Z", "0001-01-01T00:00:00.0000000Z",
                             "0000-01-01T00:00:00.0000000Z", "2262-04-12T00:00:00.0000000Z",
                             "1677-09-21T00:00:00.0000000Z", "2026-12-26T02:01:31.1234567Z"}) {
        auto date = ParseDate(text);
        ASSERT_TRUE(date) << text;
        EXPECT_EQ(FormatDate(*date), text);
    }
    // The usual "max date" sorts after any real date, and digits past the seventh are dropped.
    EXPECT_GT(*ParseDate("9999-12-31T23:59:59.9999999Z"), *ParseDate("2262-04-12T00:00:00Z"));
    EXPECT_EQ(ParseDate("2026-01-01T00:00:00.123456789Z"), ParseDate("2026-01-01T00:00:00.1234567Z"));
    // 23:30 at -01:00 is 00:30 UTC on the next day, which carries into a five-digit year.
    EXPECT_EQ(FormatDate(*ParseDate("9999-12-31T23:30:00-01:00")), "10000-01-01T00:30:00.0000000Z");
    // Far outside any date we read, the ends of the clock still format without overflow.
    EXPECT_FALSE(FormatDate(Engine::DateTime::max()).empty());
    EXPECT_FALSE(FormatDate(Engine::DateTime::min()).empty());
}
