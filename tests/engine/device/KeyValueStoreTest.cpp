#include "engine/device/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/DevicePaths.h"

namespace fs = std::filesystem;
using Engine::KeyValueStore;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "vantor-kv-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made != nullptr) _path = made;
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(_path, error);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder _folder;
    fs::path File() const { return _folder.Path() / KeyValueStore::FILE_NAME; }
};

}  // namespace

TEST_F(KeyValueStoreTest, KeepsEachKindAndReadsOtherKindsAsTheDefault) {
    {
        KeyValueStore store(File());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SetString("name", std::string("hero\0one", 8)));
        EXPECT_TRUE(store.SetInt("level", -42));
        EXPECT_TRUE(store.SetFloat("volume", 0.75f));
        EXPECT_TRUE(store.SetString("quote", "it's \"quoted\"; DROP TABLE prefs; --"));
    }
    KeyValueStore store(File());
    EXPECT_EQ(store.GetString("name"), std::string("hero\0one", 8));
    EXPECT_EQ(store.GetInt("level"), -42);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("quote"), "it's \"quoted\"; DROP TABLE prefs; --");

    // Another kind, or nothing at all, reads as the requested default.
    EXPECT_EQ(store.GetString("level"), "");
    EXPECT_EQ(store.GetInt("name"), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("level", 3.0f), 3.0f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", 7), 7);

    // Writing another kind replaces the old value.
    store.SetInt("name", 5);
    EXPECT_EQ(store.GetInt("name"), 5);
    EXPECT_EQ(store.GetString("name", "x"), "x");
}

TEST_F(KeyValueStoreTest, HasDeleteAndDeleteAll) {
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    store.SetString("a", "");
    store.SetInt("b", 1);
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    store.Save();
}

TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    // Two kinds of damage: a file that is no database at all, and a real database with wrecked pages.
    std::string real;
    {
        KeyValueStore store(File());
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        store.Save();
    }
    real = ReadFile(File());
    ASSERT_GT(real.size(), 8192u);
    std::string wrecked = real;
    for (size_t i = 4096; i < wrecked.size(); ++i) wrecked[i] = static_cast<char>(i * 7 + 3);

    const std::string cases[] = {std::string(4096, 'x') + "not a database", wrecked};
    int round = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(round);
        fs::remove(File());
        fs::remove(fs::path(File()) += "-wal");
        fs::remove(fs::path(File()) += "-shm");
        WriteFile(File(), bytes);

        LogCapture log;
        KeyValueStore store(File());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
        EXPECT_FALSE(store.HasKey("key1"));
        EXPECT_TRUE(store.SetInt("after", 1));
        EXPECT_EQ(store.GetInt("after"), 1);

        // The bad file is kept byte for byte, each one under its own name.
        fs::path kept = fs::path(File()) += round == 0 ? ".corrupt" : ".corrupt.1";
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_EQ(ReadFile(kept), bytes);
        ++round;
    }
}

TEST_F(KeyValueStoreTest, FileThatCannotBeReadNowIsLeftForALaterRun) {
    // A full disk (here: a file size limit, so the shared-memory index cannot grow) and a file this user may
    // not read are not damage: the saved records must still be there once the trouble is gone.
    constexpr uid_t NOBODY = 65534;
    const bool root = geteuid() == 0;
    auto fullDisk = [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    auto unreadable = [&] {
        if (!root) return chmod(File().c_str(), 0) == 0;
        // Root reads everything: become a user who owns the folder but not the file.
        return chown(_folder.Path().c_str(), NOBODY, NOBODY) == 0 && chmod(File().c_str(), 0600) == 0 &&
               setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
    };
    const std::pair<const char*, std::function<bool()>> cases[] = {{"full disk", fullDisk},
                                                                   {"unreadable", unreadable}};
    for (const auto& [name, restrict] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        {
            KeyValueStore store(File());
            ASSERT_TRUE(store.SetString("LOGIN_INFO", "{\"Email\":\"a@b.c\"}"));
        }
        const std::string before = ReadFile(File());

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!restrict()) _exit(2);
            KeyValueStore store(File());
            // Nothing to read, but the run goes on in memory.
            if (store.IsPersistent() || store.HasKey("LOGIN_INFO")) _exit(3);
            if (!store.SetString("k", "v") || store.GetString("k") != "v") _exit(4);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        chmod(File().c_str(), 0644);
        if (WEXITSTATUS(status) == 2) {
            std::cerr << "not checked here: this machine cannot simulate '" << name << "'\n";
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0);

        EXPECT_FALSE(fs::exists(fs::path(File()) += ".corrupt"));
        EXPECT_TRUE(ReadFile(File()) == before) << "the file changed";
        KeyValueStore store(File());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetString("LOGIN_INFO"), "{\"Email\":\"a@b.c\"}");
    }
}

TEST_F(KeyValueStoreTest, OpeningWaitsForAnotherGameWritingTheNewFile) {
    // Another game on this machine is in the middle of a write to the still new file: opening waits for it
    // instead of giving up and running in memory.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    {
        LogCapture log;
        KeyValueStore store(File());
        release.join();
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(store.SetInt("runs", 1));
    }
    sqlite3_close(other);
    EXPECT_EQ(KeyValueStore(File()).GetInt("runs"), 1);
}

TEST_F(KeyValueStoreTest, TwoGamesOnOneMachineShareTheStore) {
    // Two processes open the same new file at the same instant (two games started together on a new
    // machine) and write in turns: both keep their store on disk and no write is lost. The moment they meet
    // is a race, so it is run a few times.
    constexpr int ROUNDS = 6, WRITERS = 2, KEYS = 50;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int writer = 0; writer < WRITERS; ++writer) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Every writer waits here and starts when the parent closes the pipe.
                close(start[1]);
                char byte;
                if (read(start[0], &byte, 1) != 0) _exit(2);
                KeyValueStore store(File());
                if (!store.IsPersistent()) _exit(3);
                for (int i = 0; i < KEYS; ++i) {
                    if (!store.SetInt(fmt::format("w{}_{}", writer, i), i)) _exit(4);
                }
                if (!store.SetString("shared", fmt::format("writer {}", writer))) _exit(5);
                _exit(0);
            }
            children.push_back(child);
        }
        close(start[0]);
        close(start[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the store ran in memory";
        }
        KeyValueStore store(File());
        int missing = 0;
        for (int writer = 0; writer < WRITERS; ++writer) {
            for (int i = 0; i < KEYS; ++i) missing += store.GetInt(fmt::format("w{}_{}", writer, i), -1) != i;
        }
        EXPECT_EQ(missing, 0);
        EXPECT_THAT(store.GetString("shared"), ::testing::StartsWith("writer "));
        for (const auto& entry : fs::directory_iterator(_folder.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(KeyValueStoreTest, UnusableFolderFallsBackToMemory) {
    fs::path blocker = _folder.Path() / "blocker";
    WriteFile(blocker, "a file where a folder should be");
    LogCapture log;
    KeyValueStore store(blocker / "sub" / KeyValueStore::FILE_NAME);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(KeyValueStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
    for (bool useSigkill : {false, true}) {
        SCOPED_TRACE(useSigkill);
        fs::remove(File());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(File());
            bool ok = store.SetString("LOGIN_INFO", "{\"Email\":\"a@b.c\"}") && store.SetInt("counter", 41) &&
                      store.SetInt("counter", 42);
            if (!ok) _exit(3);
            if (useSigkill) raise(SIGKILL);
            _exit(0);  // no destructors, no close: as abrupt as a crash
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (useSigkill) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }
        KeyValueStore store(File());
        EXPECT_EQ(store.GetString("LOGIN_INFO"), "{\"Email\":\"a@b.c\"}");
        EXPECT_EQ(store.GetInt("counter"), 42);
    }
}

TEST_F(KeyValueStoreTest, DefaultStoreFollowsTheDataFolder) {
    auto saved = [](const char* name) {
        return std::getenv(name) ? std::string(std::getenv(name)) : std::string();
    };
    auto restore = [](const char* name, const std::string& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    };
    const std::string oldData = saved("XDG_DATA_HOME"), oldConfig = saved("XDG_CONFIG_HOME"),
                      oldHome = saved("HOME");
    setenv("XDG_DATA_HOME", _folder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (_folder.Path() / "config").c_str(), 1);
    EXPECT_EQ(Engine::DevicePaths::DataDir(), _folder.Path() / "vantor");
    EXPECT_EQ(Engine::DevicePaths::ConfigDir(), _folder.Path() / "config" / "vantor");

    KeyValueStore::CloseDefault();
    KeyValueStore::Default().SetInt("runs", 1);
    EXPECT_EQ(KeyValueStore::Default().File(), _folder.Path() / "vantor" / KeyValueStore::FILE_NAME);
    EXPECT_TRUE(fs::exists(_folder.Path() / "vantor" / KeyValueStore::FILE_NAME));

    KeyValueStore::OpenDefault(_folder.Path() / "other" / "prefs.sqlite");
    EXPECT_FALSE(KeyValueStore::Default().HasKey("runs"));
    KeyValueStore::CloseDefault();
    EXPECT_EQ(KeyValueStore::Default().GetInt("runs"), 1);
    KeyValueStore::CloseDefault();

    // Relative values are not valid XDG folders; HOME is used instead.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Engine::DevicePaths::DataDir(), fs::path("/home/someone/.local/share/vantor"));
    restore("XDG_DATA_HOME", oldData);
    restore("XDG_CONFIG_HOME", oldConfig);
    restore("HOME", oldHome);
}
