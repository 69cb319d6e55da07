#include "engine/device/DevicePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The shared test main points every per-user folder into a temporary sandbox, so no test can reach the
// developer's own game data, whatever the shell's environment says.
TEST(DevicePaths, TestsRunInASandboxedHome) {
    const fs::path temp = fs::weakly_canonical(fs::temp_directory_path());
    auto inside = [&](const fs::path& path) {
        const std::string p = fs::weakly_canonical(path).string();
        return p.rfind(temp.string() + "/vantor-test-", 0) == 0;
    };
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_TRUE(inside(std::getenv("HOME"))) << std::getenv("HOME");
    EXPECT_TRUE(inside(Engine::DevicePaths::DataDir())) << Engine::DevicePaths::DataDir();
    EXPECT_TRUE(inside(Engine::DevicePaths::ConfigDir())) << Engine::DevicePaths::ConfigDir();
}
