/*
 * Tests a key-value store kept in an SQLite file: its typed values, transactions and counters, and
 * what it does when the file is damaged, locked, read-only or out of reach. Tests mostly write
 * through one store, close it by leaving a scope, and look at the file again through a second
 * store or as raw bytes. Where a process has to die, lose rights or compete for the file, a forked
 * child does the work and reports through its exit code. LogCapture shows which recovery path was
 * taken.
 */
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
        // mkdtemp fills in the X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "vantor-kv-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made != nullptr) _path = made;
    }
    ~TempFolder() {
        std::error_code error;
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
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
        // The scope closes this store before the next one opens, so the values below come from the
        // file and not from memory.
        KeyValueStore store(File());
        ASSERT_TRUE(store.IsPersistent());
        // The length is given because the text holds a zero byte: 4 + 1 + 3 = 8 characters.
        // Without it the string would end after "hero".
        EXPECT_TRUE(store.SetString("name", std::string("hero\0one", 8)));
        EXPECT_TRUE(store.SetInt("level", -42));
        EXPECT_TRUE(store.SetFloat("volume", 0.75f));
        // Text with quotes and SQL in it must come back unchanged, so values have to reach the
        // database as data and not as part of a statement.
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
    // An empty text is still an entry: HasKey must tell it apart from a missing key, although
    // GetString gives "" for both.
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
        // 200 values of 200 characters are 40000 bytes before any overhead, so the file has plenty
        // of pages past the first to wreck.
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        store.Save();
    }
    real = ReadFile(File());
    ASSERT_GT(real.size(), 8192u);
    std::string wrecked = real;
    // The first 4096 bytes stay as they are, so the file still starts like a real database and the
    // damage shows up further in.
    for (size_t i = 4096; i < wrecked.size(); ++i) wrecked[i] = static_cast<char>(i * 7 + 3);

    const std::string cases[] = {std::string(4096, 'x') + "not a database", wrecked};
    int round = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(round);
        // The side files go too: SQLite could otherwise apply a leftover write-ahead log to the
        // bytes planted here.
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
        // In the second round ".corrupt" is still there from the first, so the new copy gets
        // ".corrupt.1" and overwrites nothing.
        EXPECT_EQ(ReadFile(kept), bytes);
        ++round;
    }
}

TEST_F(KeyValueStoreTest, FileThatCannotBeReadNowIsLeftForALaterRun) {
    // A full disk (here: a file size limit, so the shared-memory index cannot grow) and a file this user may
    // not read are not damage: the saved records must still be there once the trouble is gone.
    constexpr uid_t NOBODY = 65534;
    const bool root = geteuid() == 0;
    // Files may not grow past 1024 bytes. Ignoring SIGXFSZ turns the breach into a failed write;
    // by default the signal would end the process.
    auto fullDisk = [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    // For root the group is changed before the user, because a process that has given up root may
    // no longer change its group.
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

        // The file size limit and the change of user stay with the process, so they are applied in
        // a child and the parent keeps its rights for the checks.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Exit codes tell the parent what happened: 2 means the trouble couldn't be set up, 3
            // and 4 mean the store misbehaved. _exit runs no destructors, so the child's copy of
            // the fixture doesn't remove the folder the parent still needs.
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
        // Gives the parent its access back after the unreadable case; it reads the file below.
        chmod(File().c_str(), 0644);
        if (WEXITSTATUS(status) == 2) {
            std::cerr << "not checked here: this machine cannot simulate '" << name << "'\n";
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0);

        EXPECT_FALSE(fs::exists(fs::path(File()) += ".corrupt"));
        // Compared inside EXPECT_TRUE, so a failure doesn't print two whole database files.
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
    // BEGIN IMMEDIATE takes the write lock at once, before anything is written, so the store meets
    // a locked and still empty database.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is released from a second thread because the main one is blocked in the store's
    // constructor. It must be let go within the time the store is willing to wait.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    {
        LogCapture log;
        KeyValueStore store(File());
        release.join();
        EXPECT_TRUE(store.IsPersistent());
        // Waiting for the lock is normal and must not be logged as an error.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(store.SetInt("runs", 1));
    }
    sqlite3_close(other);
    // A new store finds the value, so it was written to the file and not just kept in memory.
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
        // Serves as a starting gate: no byte is ever written, and the children wait for its end of
        // file.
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
                // The read returns 0 once no write end is open in any process. That is why each
                // child closes its own copy first; holding it would keep the pipe open and the
                // child waiting.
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
        // Closing the parent's ends after both forks lets the two writers go together.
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
            // The fallback -1 differs from every stored number (0 to 49), so an absent key counts
            // as missing just like a wrong value.
            for (int i = 0; i < KEYS; ++i) missing += store.GetInt(fmt::format("w{}_{}", writer, i), -1) != i;
        }
        EXPECT_EQ(missing, 0);
        // Either process may write last, so only the form of the value is fixed.
        EXPECT_THAT(store.GetString("shared"), ::testing::StartsWith("writer "));
        // A store that took the other's half-made file for a damaged one would have set it aside
        // under such a name.
        for (const auto& entry : fs::directory_iterator(_folder.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(KeyValueStoreTest, UnusableFolderFallsBackToMemory) {
    fs::path blocker = _folder.Path() / "blocker";
    WriteFile(blocker, "a file where a folder should be");
    LogCapture log;
    // The path leads through a regular file, so the folder for the store can't be created,
    // whatever rights the user has.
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
            // Save isn't called: each successful write must already be out of the process when it
            // returns. Writing `counter` twice shows that the last value counts.
            bool ok = store.SetString("LOGIN_INFO", "{\"Email\":\"a@b.c\"}") && store.SetInt("counter", 41) &&
                      store.SetInt("counter", 42);
            if (!ok) _exit(3);
            if (useSigkill) raise(SIGKILL);
            _exit(0);  // no destructors, no close: as abrupt as a crash
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The status has to match the way the child ended, so a child that failed early with code
        // 3 isn't taken for a killed one.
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
    // An unset variable and an empty one both give "", and `restore` unsets the variable in either
    // case.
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

    // Closes whatever default store was open, so the next Default() picks its file from the
    // folders set above.
    KeyValueStore::CloseDefault();
    KeyValueStore::Default().SetInt("runs", 1);
    EXPECT_EQ(KeyValueStore::Default().File(), _folder.Path() / "vantor" / KeyValueStore::FILE_NAME);
    EXPECT_TRUE(fs::exists(_folder.Path() / "vantor" / KeyValueStore::FILE_NAME));

    KeyValueStore::OpenDefault(_folder.Path() / "other" / "prefs.sqlite");
    // An explicitly opened file is a store of its own and doesn't see the entry written to the
    // data folder.
    EXPECT_FALSE(KeyValueStore::Default().HasKey("runs"));
    KeyValueStore::CloseDefault();
    // After closing, Default() goes back to the data folder and finds the first file again.
    EXPECT_EQ(KeyValueStore::Default().GetInt("runs"), 1);
    // Closed while the temporary folder still exists, so no later caller is handed a store inside
    // it.
    KeyValueStore::CloseDefault();

    // Relative values are not valid XDG folders; HOME is used instead.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    setenv("HOME", "/home/someone", 1);
    // This checks just how the path is put together; no store is opened there.
    EXPECT_EQ(Engine::DevicePaths::DataDir(), fs::path("/home/someone/.local/share/vantor"));
    restore("XDG_DATA_HOME", oldData);
    restore("XDG_CONFIG_HOME", oldConfig);
    restore("HOME", oldHome);
}

namespace {

// Runs `sql` on the store file behind the store's back, as another program (or damage) would.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // `message` stays null when nothing went wrong, and sqlite3_free accepts null.
    sqlite3_free(message);
    sqlite3_close(db);
}

// The page numbers of one table or index of the file, in order.
std::vector<int> PagesOf(const fs::path& file, const std::string& name, const std::string& type) {
    std::vector<int> pages;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    // dbstat exists only in SQLite builds that have it switched on. Without it the prepare fails,
    // no row comes and the list is empty, which the callers' assertions on the list report.
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno", -1,
                       &query, nullptr);
    sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(query, 2, type.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(query) == SQLITE_ROW) pages.push_back(sqlite3_column_int(query, 0));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return pages;
}

// Overwrites one page of the file with garbage.
void WreckPage(const fs::path& file, int page) {
    std::string bytes = ReadFile(file);
    // Has to match the page size of the store's file. SQLite counts pages from 1, so page 3 covers
    // bytes 8192 to 12287.
    constexpr size_t PAGE = 4096;
    for (size_t i = (page - 1) * PAGE; i < page * PAGE && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    WriteFile(file, bytes);
}

// A closed store of `count` text entries "key000"... holding "value<i>", folded into the main file.
void FillStore(const fs::path& file, int count) {
    KeyValueStore store(file);
    // Declared after the store and so destroyed before it: the writes are committed while the
    // store is still open.
    KeyValueStore::Transaction writes(store);
    // The 90 dots bring each value to roughly 100 bytes, so 300 entries spread over several pages
    // and a single one can be wrecked. The three-digit keys sort in number order.
    for (int i = 0; i < count; ++i) store.SetString(fmt::format("key{:03}", i), fmt::format("value{}", i) + std::string(90, '.'));
}

int CountReadable(KeyValueStore& store, int count) {
    int readable = 0;
    for (int i = 0; i < count; ++i) readable += store.HasKey(fmt::format("key{:03}", i));
    return readable;
}

}  // namespace

TEST_F(KeyValueStoreTest, StoredRowsOfTheWrongShapeReadAsTheCallersDefault) {
    { KeyValueStore store(File()); }
    // kind 0 = int, 1 = float, 2 = text, as the store writes them.
    RawExec(File(), "INSERT INTO prefs (key, kind, value) VALUES "
                    "('int as text', 0, '12'), ('int null', 0, NULL), ('int too big', 0, 1099511627776), "
                    "('int as float', 0, 2.5), ('float as text', 1, 'abc'), ('float null', 1, NULL), "
                    "('float too big', 1, 1e300), ('text as int', 2, 5), ('text null', 2, NULL), "
                    "('kind as text', 'zero', 3), ('unknown kind', 9, 3)");
    KeyValueStore store(File());
    // 1099511627776 is 2 to the 40th, too large for an int. It must give the default and not a
    // value cut down to 32 bits.
    for (const char* key : {"int as text", "int null", "int too big", "int as float", "kind as text", "unknown kind"}) {
        EXPECT_EQ(store.GetInt(key, 7), 7) << key;
    }
    // 1e300 fits the database's double but not a float, whose largest value is about 3.4e38.
    for (const char* key : {"float as text", "float null", "float too big", "unknown kind"}) {
        EXPECT_FLOAT_EQ(store.GetFloat(key, 1.5f), 1.5f) << key;
    }
    for (const char* key : {"text as int", "text null", "unknown kind"}) {
        EXPECT_EQ(store.GetString(key, "fallback"), "fallback") << key;
    }
    // An increase starts such a row again from 0, as GetInt would read it.
    EXPECT_TRUE(store.IncreaseInt("int as text", 4));
    // 0 + 4, not 12 + 4: the text '12' isn't read as a number.
    EXPECT_EQ(store.GetInt("int as text"), 4);
}

TEST_F(KeyValueStoreTest, AReadOnlyFileIsUsedFromMemoryAndSaidOnce) {
    constexpr uid_t NOBODY = 65534;
    {
        KeyValueStore store(File());
        ASSERT_TRUE(store.SetString("LOGIN_INFO", "{\"Email\":\"a@b.c\"}"));
        ASSERT_TRUE(store.SetInt("runs", 3));
    }
    const std::string before = ReadFile(File());
    // The change of user can't be taken back, so it happens in a child. Its exit codes are
    // explained at the check below.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root writes everything: become a user who owns the folder but may only read the file.
        if (geteuid() == 0 &&
            (chown(_folder.Path().c_str(), NOBODY, NOBODY) != 0 || chown(File().c_str(), NOBODY, NOBODY) != 0 ||
             setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(2);
        // Comes after the change of user: only the owner or root may do this, and by then the
        // child's user owns the file.
        if (chmod(File().c_str(), 0444) != 0) _exit(2);
        LogCapture log;
        KeyValueStore store(File());
        if (store.IsPersistent()) _exit(3);
        if (store.GetString("LOGIN_INFO") != "{\"Email\":\"a@b.c\"}" || store.GetInt("runs") != 3) _exit(4);
        // The stored 3 was taken into memory, so the increase gives 4 there. The parent later
        // checks that the file still says 3.
        if (!store.IncreaseInt("runs", 1) || store.GetInt("runs") != 4 || !store.SetString("k", "v")) _exit(5);
        // One message for the whole life of the store: the writes after opening must not add
        // another.
        if (log.Count(LogLevel::Error) != 1 || !log.Contains(LogLevel::Error, "is read-only")) _exit(6);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this machine cannot make the file read-only";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: claims to be persistent, 4: lost the stored values, "
                                         "5: writes fail, 6: not said exactly once";
    chmod(File().c_str(), 0644);
    EXPECT_TRUE(ReadFile(File()) == before) << "the file changed";
    EXPECT_EQ(KeyValueStore(File()).GetInt("runs"), 3);
}

TEST_F(KeyValueStoreTest, DamageOutsideTheEntriesIsRebuiltWithEveryEntry) {
    constexpr int COUNT = 300;
    FillStore(File(), COUNT);
    // The name SQLite gives the index it makes by itself for a unique or primary key. Such an
    // index repeats the keys, while the table pages keep the entries, so wrecking it loses no
    // data.
    std::vector<int> index = PagesOf(File(), "sqlite_autoindex_prefs_1", "leaf");
    ASSERT_FALSE(index.empty());
    WreckPage(File(), index.front());

    LogCapture log;
    KeyValueStore store(File());
    EXPECT_TRUE(store.IsPersistent());
    // All 300 entries are recovered, so this is a warning, and the file isn't set aside as
    // ".corrupt".
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rebuilt it with all 300 entries"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(fs::path(File()) += ".corrupt"));
    EXPECT_EQ(CountReadable(store, COUNT), COUNT);
    // The first 8 characters are "value123"; the rest is the padding from FillStore.
    EXPECT_EQ(store.GetString("key123").substr(0, 8), "value123");
    EXPECT_TRUE(store.SetInt("after", 1));
}

TEST_F(KeyValueStoreTest, ASetAsideStoreKeepsEveryEntryThatCanStillBeRead) {
    constexpr int COUNT = 300;
    FillStore(File(), COUNT);
    std::vector<int> leaves = PagesOf(File(), "prefs", "leaf");
    // With three or more leaf pages the middle one has readable neighbours on both sides.
    ASSERT_GE(leaves.size(), 3u);
    WreckPage(File(), leaves[leaves.size() / 2]);

    LogCapture log;
    KeyValueStore store(File());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(fs::exists(fs::path(File()) += ".corrupt"));
    // Only the entries of the wrecked page are gone, from both sides of it the rest is kept.
    EXPECT_TRUE(store.HasKey("key000"));
    EXPECT_TRUE(store.HasKey(fmt::format("key{:03}", COUNT - 1)));
    int readable = CountReadable(store, COUNT);
    EXPECT_LT(readable, COUNT);
    // At most about one page's share may be lost, with 10 entries to spare for uneven pages. With
    // 8 leaves, for example, 300 / 8 is 37, so at least 300 - 37 - 10 = 253 must be readable.
    EXPECT_GE(readable, COUNT - COUNT / static_cast<int>(leaves.size()) - 10);
    // The number in the log must be the number of entries that can really be read.
    EXPECT_TRUE(log.Contains(LogLevel::Info, fmt::format("{} readable entries copied", readable)));
}

TEST_F(KeyValueStoreTest, ATransactionKeepsItsWritesTogetherOrNotAtAll) {
    KeyValueStore store(File());
    {
        KeyValueStore::Transaction outer(store);
        store.SetInt("a", 1);
        {
            // The end of an inner transaction commits nothing by itself; its write becomes visible
            // to others when the outer one ends.
            KeyValueStore::Transaction inner(store);
            store.SetInt("b", 2);
        }
        // Not yet committed: another connection does not see it.
        EXPECT_EQ(KeyValueStore(File()).GetInt("a", -1), -1);
    }
    EXPECT_EQ(KeyValueStore(File()).GetInt("b", -1), 2);

    // The exception destroys `writes` on its way out, and that rolls the transaction back: "a"
    // returns to 1 and "c" was never stored.
    try {
        KeyValueStore::Transaction writes(store);
        store.SetInt("a", 10);
        store.SetInt("c", 3);
        throw std::runtime_error("left half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(KeyValueStoreTest, IncreasesFromTwoGamesAreNeverLost) {
    constexpr int WRITERS = 2, STEPS = 200;
    { KeyValueStore store(File()); }
    std::vector<pid_t> children;
    for (int writer = 0; writer < WRITERS; ++writer) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(File());
            // Reading and writing have to be one step in the database. If both processes read 5
            // and each wrote 6, an increase would be lost and the total would fall short of 2 *
            // 200 = 400.
            for (int i = 0; i < STEPS; ++i) {
                if (!store.IncreaseInt("kills", 1)) _exit(3);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    KeyValueStore store(File());
    EXPECT_EQ(store.GetInt("kills"), WRITERS * STEPS);
    // The counter wraps at the ends of its range.
    store.SetInt("edge", std::numeric_limits<int>::max());
    // The first step goes from the largest int to the smallest, the second one further, hence min
    // + 1.
    store.IncreaseInt("edge", 2);
    EXPECT_EQ(store.GetInt("edge"), std::numeric_limits<int>::min() + 1);
}

TEST_F(KeyValueStoreTest, AnIndexThatDisagreesWithItsTableIsRebuiltAtOpen) {
    // Found by fuzzing: one byte changed in a store of fifty texts and fifty numbers leaves every page
    // well-formed, but the index no longer finds what the table holds: a key written read back as absent.
    {
        KeyValueStore store(File());
        KeyValueStore::Transaction writes(store);
        for (int i = 0; i < 50; ++i) {
            store.SetString("text" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
            store.SetInt("int" + std::to_string(i), i);
        }
    }
    std::string bytes = ReadFile(File());
    // The position is scaled to the file's size: in a file of 65536 bytes it is 64201, in one of
    // half that size 32100. This keeps it inside the file and at the same relative place.
    bytes[0xfac9 * bytes.size() / 65536] = '\x0a';
    WriteFile(File(), bytes);

    LogCapture log;
    KeyValueStore store(File());
    store.GetString("LOGIN_INFO");
    {
        // Writes and reads back a key after the repair, which is what failed when the index and
        // the table disagreed.
        KeyValueStore::Transaction writes(store);
        EXPECT_TRUE(store.IncreaseInt("runs", 1));
        EXPECT_TRUE(store.SetString("LOGIN_INFO", "{}"));
    }
    // Fifty texts and fifty numbers; the entries written after opening aren't part of the count.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rebuilt it with all 100 entries"));
    EXPECT_EQ(store.GetInt("runs"), 1);
    EXPECT_EQ(store.GetString("LOGIN_INFO"), "{}");
    EXPECT_TRUE(store.IsPersistent());
}

TEST_F(KeyValueStoreTest, AFileWhoseFormatRefusesWritesIsUsedFromMemory) {
    // Found by fuzzing: a header asking for a newer writer (byte 18) opens, reads, and fails every write.
    {
        KeyValueStore store(File());
        ASSERT_TRUE(store.SetInt("runs", 3));
    }
    std::string bytes = ReadFile(File());
    bytes[18] = '\x60';
    WriteFile(File(), bytes);

    LogCapture log;
    KeyValueStore store(File());
    // The file can be read, so opening alone wouldn't reveal the trouble. The store has to notice
    // that writes fail and say it isn't persistent.
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("runs"), 3);
    // The stored 3 was carried into memory and becomes 4 there, while the file keeps its bytes.
    EXPECT_TRUE(store.IncreaseInt("runs", 1));
    EXPECT_EQ(store.GetInt("runs"), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is read-only"));
    EXPECT_TRUE(ReadFile(File()) == bytes) << "the file changed";
}
