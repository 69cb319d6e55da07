/*
 * Checks that a device id is made once, stored in a file private to the user, read back later and
 * replaceable by an override. The fixture points the data folder at a fresh temporary one and
 * calls Reset, which makes the next Get go back to the file and so plays the part of a new run.
 */
#include "engine/device/DeviceId.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-device-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        const char* old = std::getenv("XDG_DATA_HOME");
        _oldDataHome = old ? old : "";
        setenv("XDG_DATA_HOME", _folder.c_str(), 1);
        // Drops the id remembered from an earlier test, which belongs to another folder.
        Engine::DeviceId::Reset();
        Engine::DeviceId::SetOverride("");
    }
    void TearDown() override {
        Engine::DeviceId::Reset();
        Engine::DeviceId::SetOverride("");
        if (_oldDataHome.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", _oldDataHome.c_str(), 1);
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path File() const { return _folder / "vantor" / Engine::DeviceId::FILE_NAME; }

    std::filesystem::path _folder;
    std::string _oldDataHome;
};

TEST_F(DeviceIdTest, MadeOnceKeptPrivateAndOverridable) {
    std::string id = Engine::DeviceId::Get();
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // Read and write for the owner, nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    Engine::DeviceId::Reset();  // a later run reads the same id back
    EXPECT_EQ(Engine::DeviceId::Get(), id);

    Engine::DeviceId::SetOverride("second-instance");
    EXPECT_EQ(Engine::DeviceId::Get(), "second-instance");
    Engine::DeviceId::SetOverride("");
    EXPECT_EQ(Engine::DeviceId::Get(), id);
}

TEST_F(DeviceIdTest, ADamagedFileGivesANewId) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File()) << "not-a-uuid\n";
    std::string id = Engine::DeviceId::Get();
    // 32 hex digits and 4 dashes. The damaged text is shorter, so it can't have been returned as
    // it was.
    EXPECT_EQ(id.size(), 36u);
    Engine::DeviceId::Reset();
    // The same id after a reset shows that the new one replaced the damaged text on disk.
    EXPECT_EQ(Engine::DeviceId::Get(), id);
}

}  // namespace
