#include "engine/core/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

TEST(Assets, LoadsByNameFromTheDataFolder) {
    std::string pattern = (fs::temp_directory_path() / "vantor-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    std::ofstream(folder / "table.json") << R"({"a":1})";
    fs::create_directories(folder / "maps");
    std::ofstream(folder / "maps" / "forest.json") << "[]";

    const char* old = std::getenv("VANTOR_DATA_DIR");
    std::string saved = old ? old : "";
    setenv("VANTOR_DATA_DIR", folder.c_str(), 1);
    EXPECT_EQ(Engine::Assets::DataDir(), folder);
    EXPECT_EQ(Engine::Assets::LoadText("table"), R"({"a":1})");
    EXPECT_EQ(Engine::Assets::LoadText("table.json"), R"({"a":1})");
    EXPECT_EQ(Engine::Assets::LoadText("maps/forest"), "[]");

    for (const char* bad : {"missing", "../table", "/etc/passwd", ""}) {
        SCOPED_TRACE(bad);
        Engine::LogCapture log;
        EXPECT_FALSE(Engine::Assets::LoadText(bad).has_value());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    }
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
