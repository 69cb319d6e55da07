/*
 * Pins down how PlayerPrefsExtension stores and reads booleans, JSON records, counters and running
 * minimum or maximum values on top of the default KeyValueStore. Each test gets a temporary folder
 * with a store opened in it, then writes through one side and reads through the other, so both the
 * stored form and the decoded value are checked. Reopening the same file in the middle of a test
 * shows that a value really reached the disk. Failure cases put raw text straight into the store
 * and watch the log through LogCapture.
 */
#include "game/core/scripts/PlayerPrefsExtension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/KeyValueStore.h"

namespace fs = std::filesystem;
using Core::Extension::PlayerPrefsExtension;
using Engine::KeyValueStore;

namespace PrefsTestTypes {

// The numbers are part of the stored form: a record with Email is written as 2, not by name, so
// changing a value changes what saved text means.
enum class TypeLogin { None = 0, Guest = 1, Email = 2 };

// Brings an enum, a text, an optional list, a boolean and a date together in one record. A member
// missing from the stored text keeps the initializer given here.
struct LoginRecord {
    PrefsTestTypes::TypeLogin TypeLogin = PrefsTestTypes::TypeLogin::None;
    std::string Email;
    std::optional<std::vector<int>> Devices;
    bool IsAutoLogin = false;
    Engine::DateTime When{};
};
// The listed names are the JSON keys, and the exact text expected in
// ObjectsAreStoredAsTheirJsonText has them in this order.
VANTOR_JSON(LoginRecord, TypeLogin, Email, Devices, IsAutoLogin, When)

}  // namespace PrefsTestTypes

using namespace PrefsTestTypes;

namespace {

// The store is reached through static functions, so the fixture has to open it before a test body
// touches it and close it afterwards.
class PlayerPrefsExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string and holds the real folder name after the call.
        std::string pattern = (fs::temp_directory_path() / "vantor-prefs-XXXXXX").string();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without
        // its folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        Restart();
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so that it does not hold a file that
        // is being removed.
        KeyValueStore::CloseDefault();
        std::error_code error;
        // The overload with an error code reports a failed clean-up there instead of throwing out
        // of TearDown.
        fs::remove_all(_folder, error);
    }
    // Closes and reopens the store, as a new run of the game does.
    void Restart() { KeyValueStore::OpenDefault(_folder / KeyValueStore::FILE_NAME); }
    KeyValueStore& Store() { return KeyValueStore::Default(); }

    fs::path _folder;
};

}  // namespace

TEST_F(PlayerPrefsExtensionTest, BooleansAreTrueOrFalseTextsReadInAnyCase) {
    PlayerPrefsExtension::SetBool("NO_ADS", true);
    EXPECT_EQ(Store().GetString("NO_ADS"), "True");
    Restart();
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("NO_ADS"));
    PlayerPrefsExtension::SetBool("NO_ADS", false);
    EXPECT_EQ(Store().GetString("NO_ADS"), "False");
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("NO_ADS"));

    // Only the whole word counts, in any letter case: spaces are not trimmed, so " true" is false,
    // and a longer word such as "truex" is false too.
    const std::pair<const char*, bool> texts[] = {
        {"True", true}, {"true", true}, {"TRUE", true}, {"tRuE", true},   {"False", false},
        {"yes", false}, {"1", false},   {"", false},    {" true", false}, {"truex", false},
    };
    for (const auto& [text, expected] : texts) {
        SCOPED_TRACE(text);
        Store().SetString("flag", text);
        EXPECT_EQ(PlayerPrefsExtension::GetBool("flag"), expected);
    }
    // Never written, or holding a number: false, whatever default is asked for.
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("never", true));
    Store().SetInt("number", 1);
    // The stored number is 1, so this also shows that a non-zero integer is not taken for true.
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("number"));
}

TEST_F(PlayerPrefsExtensionTest, ObjectsAreStoredAsTheirJsonText) {
    LoginRecord record;
    record.TypeLogin = TypeLogin::Email;
    record.Email = "player@example.org";
    record.When = *Engine::Json::ParseDate("2026-12-26T02:30:00.0000000Z");
    PlayerPrefsExtension::SetObject("LOGIN_INFO", record);
    // Comparing the full text fixes the details that other readers of the store depend on: the
    // enum as a number, an empty optional as null rather than left out, and no spaces between the
    // parts.
    EXPECT_EQ(Store().GetString("LOGIN_INFO"),
              R"({"TypeLogin":2,"Email":"player@example.org","Devices":null,"IsAutoLogin":false,)"
              R"("When":"2026-12-26T02:30:00.0000000Z"})");

    Restart();
    std::optional<LoginRecord> back = PlayerPrefsExtension::GetObject<LoginRecord>("LOGIN_INFO");
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->TypeLogin, TypeLogin::Email);
    EXPECT_EQ(back->Email, "player@example.org");
    // The null written for Devices comes back as an empty optional, not as an empty list.
    EXPECT_FALSE(back->Devices.has_value());
    EXPECT_EQ(back->When, record.When);

    std::optional<LoginRecord> tried;
    EXPECT_TRUE(PlayerPrefsExtension::TryGetObject("LOGIN_INFO", tried));
    ASSERT_TRUE(tried.has_value());
    EXPECT_EQ(tried->Email, "player@example.org");

    // Absent: nothing and false. Present but empty or null: nothing, yet the key exists.
    tried = record;
    EXPECT_FALSE(PlayerPrefsExtension::GetObject<LoginRecord>("SETTING_INFO").has_value());
    // The optional holds a record before this call, so the next check proves that a failed read
    // clears it.
    EXPECT_FALSE(PlayerPrefsExtension::TryGetObject("SETTING_INFO", tried));
    EXPECT_FALSE(tried.has_value());
    Store().SetString("SETTING_INFO", "null");
    // A true result therefore does not promise a value, and a caller still has to test the
    // optional before using it.
    EXPECT_TRUE(PlayerPrefsExtension::TryGetObject("SETTING_INFO", tried));
    EXPECT_FALSE(tried.has_value());

    // Missing names keep their defaults; unknown ones are ignored.
    Store().SetString("LOGIN_INFO", R"({"Email":"x@y.z","Unknown":[1,2]})");
    back = PlayerPrefsExtension::GetObject<LoginRecord>("LOGIN_INFO");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Email, "x@y.z");
    // The record stored earlier under this key had Email, so None shows that a read starts from a
    // new record and merges nothing in.
    EXPECT_EQ(back->TypeLogin, TypeLogin::None);
}

TEST_F(PlayerPrefsExtensionTest, CorruptRecordIsLoggedAndReadsAsAbsent) {
    const char* keys[] = {"PLAYFAB_DATA_INFO", "LOGIN_INFO", "SETTING_INFO"};
    // Four kinds of damage: text that ends inside a string, text that is no JSON, valid JSON that
    // is a list instead of an object, and an object whose member has the wrong type.
    const char* texts[] = {R"({"Email":"cut off)", "not json at all", R"([1,2,3])", R"({"Email":5})"};
    for (const char* key : keys) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(key) + " " + text);
            Store().SetString(key, text);
            // A new capture for each text keeps the count below to the two reads of this pass.
            Engine::LogCapture log;
            EXPECT_FALSE(PlayerPrefsExtension::GetObject<LoginRecord>(key).has_value());
            std::optional<LoginRecord> tried = LoginRecord{};
            // The key exists here, yet the result is false, unlike for the text null, which is
            // readable and gives true.
            EXPECT_FALSE(PlayerPrefsExtension::TryGetObject(key, tried));
            EXPECT_FALSE(tried.has_value());
            // One error comes from GetObject and one from TryGetObject: each read parses and
            // reports anew.
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                                     "Stored value \"" + std::string(key) + "\" cannot be read"));
            // The bad text stays until the record is written again.
            EXPECT_EQ(Store().GetString(key), text);
        }
    }
    // The last bad text under this key was an Email of 5, and writing a record replaces it.
    PlayerPrefsExtension::SetObject("LOGIN_INFO", LoginRecord{});
    EXPECT_TRUE(PlayerPrefsExtension::GetObject<LoginRecord>("LOGIN_INFO").has_value());
}

TEST_F(PlayerPrefsExtensionTest, StoredRecordsThatWouldCrashOrMisreadAreRefused) {
    // Each text is paired with a part of the message it must log. The 100,000 nested lists must
    // hit the depth limit, since unbounded recursion could exhaust the stack. 4294967297 is 2^32 +
    // 1 and would turn into 1 if it were cut to 32 bits, so it has to be refused rather than
    // stored as a wrong number.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper than 256 levels"},
        {R"({"Email":"a@b.c","Email":"x@y.z"})", "the key \"Email\" appears twice"},
        {R"({"TypeLogin":1e300})", "TypeLogin: 1e+300 is out of range"},
        {R"({"TypeLogin":1.5})", "TypeLogin: expects a whole number, got 1.5"},
        {R"({"Devices":[1,4294967297]})", "Devices[1]: 4294967297 is out of range"},
        {R"({"When":"2026-02-31T00:00:00Z"})", "When: not an ISO 8601 date (no such day in the calendar)"},
        {R"({"When":"2026-03-01T00:00:00+99:99"})", "When: not an ISO 8601 date (no such offset)"},
    };
    for (const auto& [text, problem] : cases) {
        // The trace shows the message and not the text, because the first text is 200,000
        // characters long.
        SCOPED_TRACE(problem);
        Store().SetString("SETTING_INFO", text);
        Engine::LogCapture log;
        EXPECT_FALSE(PlayerPrefsExtension::GetObject<LoginRecord>("SETTING_INFO").has_value());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, problem));
        EXPECT_EQ(Store().GetString("SETTING_INFO"), text);
    }
    // The far end of the dates a backend sends is read.
    Store().SetString("SETTING_INFO", R"({"When":"9999-12-31T23:59:59.9999999Z"})");
    auto record = PlayerPrefsExtension::GetObject<LoginRecord>("SETTING_INFO");
    ASSERT_TRUE(record.has_value());
    // Formatting the date again shows that all seven fractional digits survive, even in the last
    // second of year 9999.
    EXPECT_EQ(Engine::Json::FormatDate(record->When), "9999-12-31T23:59:59.9999999Z");
}

TEST_F(PlayerPrefsExtensionTest, CountersAndRecords) {
    // An absent counter starts from 0, so the two calls give 0 + 3 - 1 = 2.
    PlayerPrefsExtension::IncreaseInt("kills", 3);
    PlayerPrefsExtension::IncreaseInt("kills", -1);
    PlayerPrefsExtension::IncreaseFloat("time", 1.5f);
    PlayerPrefsExtension::IncreaseFloat("time", 0.25f);
    EXPECT_EQ(Store().GetInt("kills"), 2);
    EXPECT_FLOAT_EQ(Store().GetFloat("time"), 1.75f);
    // A counter at the end of its range wraps around instead of overflowing.
    Store().SetInt("wrap", std::numeric_limits<int>::max());
    // Signed overflow is undefined in C++, so the wrap has to be made on purpose: 2147483647 + 1
    // gives -2147483648, and one step down leads back.
    PlayerPrefsExtension::IncreaseInt("wrap", 1);
    EXPECT_EQ(Store().GetInt("wrap"), std::numeric_limits<int>::min());
    PlayerPrefsExtension::IncreaseInt("wrap", -1);
    EXPECT_EQ(Store().GetInt("wrap"), std::numeric_limits<int>::max());

    // Minimum: an absent key counts as 999.
    PlayerPrefsExtension::SetMinKey("best", 1000);
    // 1000 is not below 999, so even the first value offered is dropped and no key is created.
    EXPECT_FALSE(Store().HasKey("best"));
    PlayerPrefsExtension::SetMinKey("best", 5);
    PlayerPrefsExtension::SetMinKey("best", 7);
    EXPECT_EQ(Store().GetInt("best"), 5);
    // The comparison is strict: 999 against the assumed 999 writes nothing.
    PlayerPrefsExtension::SetMinKey("bestTime", 999.0f);
    EXPECT_FALSE(Store().HasKey("bestTime"));
    PlayerPrefsExtension::SetMinKey("bestTime", 42.5f);
    PlayerPrefsExtension::SetMinKey("bestTime", 50.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("bestTime"), 42.5f);

    // Maximum: an absent key counts as 0.
    PlayerPrefsExtension::SetMaxKey("top", -4);
    PlayerPrefsExtension::SetMaxKey("topTime", -4.0f);
    PlayerPrefsExtension::SetMaxKey("topTime", 0.0f);
    // Neither -4 nor 0 is greater than the assumed 0, so a maximum that never rises above zero
    // leaves no key behind.
    EXPECT_FALSE(Store().HasKey("top"));
    EXPECT_FALSE(Store().HasKey("topTime"));
    PlayerPrefsExtension::SetMaxKey("top", 9);
    PlayerPrefsExtension::SetMaxKey("top", 3);
    PlayerPrefsExtension::SetMaxKey("topTime", 2.5f);
    PlayerPrefsExtension::SetMaxKey("topTime", 1.0f);
    EXPECT_EQ(Store().GetInt("top"), 9);
    EXPECT_FLOAT_EQ(Store().GetFloat("topTime"), 2.5f);

    int number = -1;
    float real = -1.0f;
    std::string text = "old";
    EXPECT_TRUE(PlayerPrefsExtension::TryGetInt("kills", number));
    EXPECT_EQ(number, 2);
    EXPECT_TRUE(PlayerPrefsExtension::TryGetFloat("time", real));
    EXPECT_FLOAT_EQ(real, 1.75f);
    Store().SetString("name", "hero");
    EXPECT_TRUE(PlayerPrefsExtension::TryGetString("name", text));
    EXPECT_EQ(text, "hero");
    EXPECT_FALSE(PlayerPrefsExtension::TryGetInt("none", number));
    EXPECT_FALSE(PlayerPrefsExtension::TryGetFloat("none", real));
    EXPECT_FALSE(PlayerPrefsExtension::TryGetString("none", text));
    // The three variables held 2, 1.75 and "hero" before the failed reads, so a missing key resets
    // the output instead of leaving it alone.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(real, 0.0f);
    EXPECT_EQ(text, "");
    // Another kind reads as the kind's default, but the key exists.
    EXPECT_TRUE(PlayerPrefsExtension::TryGetInt("name", number));
    EXPECT_EQ(number, 0);
}
