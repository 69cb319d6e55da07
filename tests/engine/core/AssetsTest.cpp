/*
 * Exercises loading data files by name from the folder that VANTOR_DATA_DIR points at, as raw text
 * and as typed tables. A typed load parses the JSON, runs the shape's Prepare and Validate hooks
 * if it has them, and then shares the result through a cache; any problem goes to a report and the
 * log, and the caller gets null. The variable and the cache are shared by the whole process, so
 * each test points the variable at a temporary folder and puts it back afterwards, and the fixture
 * also empties the cache around each test.
 */
#include "engine/core/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

TEST(Assets, LoadsByNameFromTheDataFolder) {
    // mkdtemp replaces the X's in place, so it needs a writable string, not a literal.
    std::string pattern = (fs::temp_directory_path() / "vantor-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    std::ofstream(folder / "table.json") << R"({"a":1})";
    fs::create_directories(folder / "maps");
    std::ofstream(folder / "maps" / "forest.json") << "[]";

    const char* old = std::getenv("VANTOR_DATA_DIR");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // below.
    std::string saved = old ? old : "";
    setenv("VANTOR_DATA_DIR", folder.c_str(), 1);
    EXPECT_EQ(Engine::Assets::DataDir(), folder);
    EXPECT_EQ(Engine::Assets::LoadText("table"), R"({"a":1})");
    EXPECT_EQ(Engine::Assets::LoadText("table.json"), R"({"a":1})");
    EXPECT_EQ(Engine::Assets::LoadText("maps/forest"), "[]");

    // A missing file, a path climbing out of the folder, an absolute path and an empty name all
    // fail the same way: no text and exactly one logged error.
    for (const char* bad : {"missing", "../table", "/etc/passwd", ""}) {
        SCOPED_TRACE(bad);
        Engine::LogCapture log;
        EXPECT_FALSE(Engine::Assets::LoadText(bad).has_value());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    }
    // An empty earlier value is treated like an unset one. The environment must be back in place
    // before the last check, which relies on the variable being absent.
    if (saved.empty())
        unsetenv("VANTOR_DATA_DIR");
    else
        setenv("VANTOR_DATA_DIR", saved.c_str(), 1);
    fs::remove_all(folder);

    // Without the override, the build's own data folder.
    if (saved.empty()) {
        EXPECT_TRUE(Engine::Assets::LoadText("items").has_value());
    }
}

using namespace Engine;

namespace AssetsTestShapes {

// Doubled is left out of the VANTOR_JSON list, so it is not read from the file and only Prepare
// gives it a value.
struct Table {
    std::string Name;
    int Count = 0;
    int Doubled = 0;  // derived by Prepare
};
VANTOR_JSON(Table, Name, Count)

inline void Prepare(Table& table, ValidationReport&) {
    table.Doubled = table.Count * 2;
}
// Reports each problem and carries on, so one load can list several. The hook names only the
// field; the loader puts the file in front, giving "table.json: Name: is empty".
inline void Validate(const Table& table, ValidationReport& report) {
    if (table.Name.empty()) report.Error("Name", "is empty");
    if (table.Count < 0) report.Error("Count", "must not be negative, got {}", table.Count);
}

// A shape whose hooks throw on some values (as a hook reading a malformed side file would).
struct Fragile {
    int Count = 0;
};
VANTOR_JSON(Fragile, Count)

inline void Prepare(Fragile& table, ValidationReport&) {
    // 13 fails here and 7 fails in Validate, so a test can choose which of the two hooks throws.
    if (table.Count == 13) throw std::runtime_error("unlucky count");
}
inline void Validate(const Fragile& table, ValidationReport&) {
    if (table.Count == 7) throw std::out_of_range("count past the end");
}

// A shape without hooks loads as parsed.
struct Plain {
    int Value = 7;
};
VANTOR_JSON(Plain, Value)

// Numbers of several kinds, to show how each refuses a value it cannot hold.
struct Sized {
    // Small holds 0 to 255, and Steps and Limit show that the number checks also reach inside
    // lists and optionals.
    int Count = 0;
    uint8_t Small = 0;
    float Width = 1;
    std::vector<int> Steps;
    std::optional<int> Limit;
};
VANTOR_JSON(Sized, Count, Small, Width, Steps, Limit)

}  // namespace AssetsTestShapes

using AssetsTestShapes::Fragile;
using AssetsTestShapes::Plain;
using AssetsTestShapes::Sized;
using AssetsTestShapes::Table;

namespace {

// Gives each test an empty data folder and an empty cache, and restores the environment
// afterwards.
class AssetsTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::string previous;
    bool hadPrevious = false;

    void SetUp() override {
        // The folder carries the test's name, so tests do not see each other's files; whatever an
        // earlier run left there is removed first.
        dir = std::filesystem::temp_directory_path() /
              ("vantor_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (const char* old = std::getenv("VANTOR_DATA_DIR")) {
            previous = old;
            // Kept apart from the text, so that a variable set to an empty string is restored as
            // empty and not unset.
            hadPrevious = true;
        }
        setenv("VANTOR_DATA_DIR", dir.c_str(), 1);
        Assets::ClearCache();
    }
    void TearDown() override {
        if (hadPrevious)
            setenv("VANTOR_DATA_DIR", previous.c_str(), 1);
        else
            unsetenv("VANTOR_DATA_DIR");
        Assets::ClearCache();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

}  // namespace

TEST_F(AssetsTest, LoadsPreparesAndSharesATable) {
    Write("table.json", R"({"Name": "waves", "Count": 3, "Unknown": true})");
    auto table = Assets::Load<Table>("table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Name, "waves");
    EXPECT_EQ(table->Count, 3);
    // Prepare has run on the parsed count: 3 * 2 = 6. The key "Unknown" in the file is ignored.
    EXPECT_EQ(table->Doubled, 6);
    EXPECT_EQ(Assets::Load<Table>("table.json"), table);  // same file, same object

    Write("plain.json", "{}");
    auto plain = Assets::Load<Plain>("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Value, 7);  // missing fields keep their defaults
}

TEST_F(AssetsTest, EveryProblemNamesItsFileAndFieldAndNothingIsHandedOut) {
    struct Case {
        const char* Text;
        std::vector<std::string> Errors;
    };
    const Case cases[] = {
        {R"({"Name": "", "Count": -2})",
         {"table.json: Name: is empty", "table.json: Count: must not be negative, got -2"}},
        {R"({"Name": "x", "Count": 1})", {}},
    };
    for (const auto& c : cases) {
        // Each row rewrites the same file name, so without this a table cached from an earlier row
        // could be returned in place of the new text.
        Assets::ClearCache();
        Write("table.json", c.Text);
        LogCapture log;
        ValidationReport report;
        auto table = Assets::Load<Table>("table", report);
        EXPECT_EQ(report.Errors(), c.Errors) << c.Text;
        // The table is null exactly when the row expects errors, so the good row also proves that
        // a clean file is handed out.
        EXPECT_EQ(table == nullptr, !c.Errors.empty()) << c.Text;
        for (const auto& error : c.Errors) EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    }
}

TEST_F(AssetsTest, UnreadableOrMalformedFilesAreReportedAsTheFile) {
    Write("broken.json", R"({"Name": "x", )");
    Write("mistyped.json", R"({"Name": 12})");
    Write("list.json", R"([1, 2])");
    // Syntax errors, a wrong field type, a list at the top, a missing file and names outside the
    // folder each give a single problem.
    for (const char* name : {"broken", "mistyped", "list", "missing", "../outside", "/etc/passwd"}) {
        ValidationReport report;
        EXPECT_EQ(Assets::Load<Table>(name, report), nullptr) << name;
        ASSERT_EQ(report.Errors().size(), 1u) << name;
        // rfind with position 0 matches only at the start, so this asks whether the message begins
        // with the file name.
        EXPECT_EQ(report.Errors()[0].rfind(Assets::FileName(name) + ": ", 0), 0u) << report.Errors()[0];
    }
    ValidationReport report;
    Assets::Load<Table>("broken", report);
    EXPECT_NE(report.Errors()[0].find("invalid JSON"), std::string::npos);
    ValidationReport missing;
    Assets::Load<Table>("missing", missing);
    EXPECT_NE(missing.Errors()[0].find("cannot be read"), std::string::npos);
}

TEST_F(AssetsTest, AFailedLoadIsNotRememberedAndTheCacheFollowsTheDataFolder) {
    ValidationReport first;
    EXPECT_EQ(Assets::Load<Table>("later", first), nullptr);
    // The cache is not cleared between the two loads, so the second succeeds only if the failure
    // was not stored.
    Write("later.json", R"({"Name": "now", "Count": 1})");
    EXPECT_NE(Assets::Load<Table>("later"), nullptr);

    auto other = dir / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "later.json") << R"({"Name": "elsewhere", "Count": 2})";
    // The cache is left alone here too: the same name must now give the other folder's table, not
    // the "now" loaded a moment ago.
    setenv("VANTOR_DATA_DIR", other.c_str(), 1);
    auto table = Assets::Load<Table>("later");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Name, "elsewhere");
}

TEST_F(AssetsTest, AHookThatThrowsRefusesTheTableWithAReportedProblem) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    for (const Case c : {Case{R"({"Count": 13})", "fragile.json: invalid data: unlucky count"},
                         Case{R"({"Count": 7})", "fragile.json: invalid data: count past the end"}}) {
        Assets::ClearCache();
        Write("fragile.json", c.Text);
        LogCapture log;
        ValidationReport report;
        std::shared_ptr<const Fragile> table;
        // The exception must become a reported problem inside the loader; the table is declared
        // outside so that it can be checked after the macro.
        EXPECT_NO_THROW(table = Assets::Load<Fragile>("fragile", report)) << c.Text;
        EXPECT_EQ(table, nullptr);
        EXPECT_EQ(report.Errors(), std::vector<std::string>{c.Error});
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
    }
    // The same shape loads once its hooks accept the value, so the earlier refusals leave nothing
    // behind.
    Assets::ClearCache();
    Write("fragile.json", R"({"Count": 2})");
    EXPECT_NE(Assets::Load<Fragile>("fragile"), nullptr);
}

TEST_F(AssetsTest, BadDataFilesAreRefusedWithTheirFileAndField) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Error;  // the one problem reported
    };
    // The whole report is compared, so each file must give this one problem and no other.
    // 4294967297 is 2^32 + 1 and would silently become 1 in 32 bits; 1e39 is valid JSON but beyond
    // the largest float, about 3.4e38. A list problem names the element counted from 0, so the
    // third is Steps[2].
    const Case cases[] = {
        {"fraction", R"({"Count": 12.7})", "sized.json: Count: expects a whole number, got 12.7"},
        {"huge", R"({"Count": 1e300})", "sized.json: Count: 1e+300 is out of range (-2147483648 to 2147483647)"},
        {"wraps", R"({"Count": 4294967297})",
         "sized.json: Count: 4294967297 is out of range (-2147483648 to 2147483647)"},
        {"negative byte", R"({"Small": -1})", "sized.json: Small: -1 is out of range (0 to 255)"},
        {"bool as number", R"({"Count": true})", "sized.json: Count: expects a whole number, got boolean"},
        {"infinite float", R"({"Width": 1e39})", "sized.json: Width: 1e+39 is out of range for a number here"},
        {"list element", R"({"Steps": [1, 2, 3.5]})", "sized.json: Steps[2]: expects a whole number, got 3.5"},
        {"optional", R"({"Limit": 2147483648})",
         "sized.json: Limit: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {"duplicate key", R"({"Count": 1, "Count": 2})",
         "sized.json: invalid JSON: the key \"Count\" appears twice in one object"},
        {"deep nesting", std::string(100'000, '[') + std::string(100'000, ']'),
         "sized.json: invalid JSON: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Assets::ClearCache();
        Write("sized.json", c.Text);
        LogCapture log;
        ValidationReport report;
        EXPECT_EQ(Assets::Load<Sized>("sized", report), nullptr);
        EXPECT_EQ(report.Errors(), std::vector<std::string>{c.Error});
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
    }

    // Whole numbers written as floats, and nesting within the limit, are fine.
    Assets::ClearCache();
    // 3.0 and 1e2 have no fractional part, so they fit an int as 3 and 100; 255 is the largest
    // value Small can hold.
    Write("sized.json", R"({"Count": 3.0, "Small": 255, "Width": 2.5, "Steps": [1e2], "Limit": -4})");
    auto sized = Assets::Load<Sized>("sized");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->Count, 3);
    EXPECT_EQ(sized->Steps, std::vector<int>{100});
    EXPECT_EQ(sized->Limit, -4);
    std::string problem;
    // Exactly MAX_DEPTH nested lists still parse: the limit itself is allowed, and only deeper
    // nesting is refused.
    EXPECT_TRUE(
        Json::ParseChecked(std::string(Json::MAX_DEPTH, '[') + std::string(Json::MAX_DEPTH, ']'), problem));
}

TEST_F(AssetsTest, AFolderInPlaceOfADataFileIsReportedNotThrown) {
    // The folder bears the full file name, so the name is found but there is no text to read.
    std::filesystem::create_directories(dir / "maps.json");
    LogCapture log;
    ValidationReport report;
    EXPECT_EQ(Assets::Load<Plain>("maps", report), nullptr);
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].rfind("maps.json: cannot be read from ", 0), 0u) << report.Errors()[0];
    EXPECT_NE(report.Errors()[0].find("is a folder"), std::string::npos);
    EXPECT_FALSE(Assets::LoadText("maps").has_value());
    // One error from the typed load and one from LoadText.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
