#pragma once
// The device's key-value storage: string keys, each holding an integer, a float or a text, kept in one
// SQLite file of the user's data folder. Every write is its own durable commit (WAL, synchronous FULL), so
// a crash or a kill right after a write never loses or half-writes the value.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One open store. Main-thread use is expected; calls are serialised by a mutex anyway.
// Damage confined to the key index is repaired in place. Any other damage is logged, the file is moved
// aside as "<file>.corrupt" (kept for inspection) and a fresh store is started with every row that could
// still be read from it. A file that cannot be opened or read (no permission, a full disk, an I/O error) is
// left untouched and, like a folder where no file can be created, gives a store in memory for this run; a
// file that can be read but not written is copied into memory, said once at open.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";

    // Groups the writes made while it lives into one commit: they are kept together, or not at all when the
    // scope is left by an exception. Scopes nest (the outermost one commits). Holds the store's lock.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        KeyValueStore& _store;
        std::unique_lock<std::recursive_mutex> _lock;
        int _exceptions;
    };

    // Opens (or creates) the store in `file`; an empty path gives a store in memory.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store, opened on first use at DevicePaths::DataDir() / FILE_NAME.
    // A reference stays valid until OpenDefault or CloseDefault replaces the store.
    static KeyValueStore& Default();
    // Replaces the process-wide store with one at `file` (tests point it at a temporary folder).
    static KeyValueStore& OpenDefault(std::filesystem::path file);
    // Closes the process-wide store; the next Default() opens it again from the environment.
    static void CloseDefault();

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A key that is absent or holds a value of another kind reads as the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);

    // Each write replaces the key's value and kind, committed before it returns. False when it failed
    // (logged).
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    // Adds `delta` to the integer under `key` in one step, so two games sharing the file never lose an
    // increase. An absent key or a value of another kind counts as 0; the sum wraps around at the ends of
    // the int range. False when it failed (logged).
    bool IncreaseInt(std::string_view key, int delta);

    // Writes are committed as they happen; this folds the write-ahead log back into the main file.
    void Save();

    const std::filesystem::path& File() const { return _file; }
    // False when the store fell back to memory (nothing will survive the run).
    bool IsPersistent() const { return _persistent; }

private:
    enum class Kind { Int = 0, Float = 1, Text = 2 };
    // A stored row as read back from a damaged or read-only file.
    struct Row;

    bool Open();
    bool OpenConnection(const std::string& target, int& failureCode, std::string& failure);
    void CloseConnection();
    void MoveAside();
    // Rebuilds a damaged file whose rows can all be read; otherwise moves it aside and starts a fresh one
    // holding every row that could still be read.
    void RecoverDamagedFile(std::string failure);
    // Replaces the file with a new one holding `rows`, and opens it. False when that failed.
    bool Rebuild(const std::vector<Row>& rows);
    size_t Count();
    void StartInMemory(bool quiet = false);
    // Every row of `file` that can be read, however damaged the rest of it is; `complete` when that was the
    // whole table.
    static std::vector<Row> ReadableRows(const std::filesystem::path& file, bool& complete);
    void CopyIn(const std::vector<Row>& rows);
    bool Exec(const char* sql);
    void BeginTransaction();
    void EndTransaction(bool commit);
    // Handles a failed step: corruption found while running replaces the file with a fresh store (true then).
    bool OnStepFailure(int code, std::string_view what);
    bool Write(std::string_view key, Kind kind, const void* value, bool retry = true);
    sqlite3_stmt* Find(std::string_view key);
    // True when the found row's kind column says `kind`.
    static bool IsKind(sqlite3_stmt* row, Kind kind);

    std::filesystem::path _file;
    bool _persistent = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _increase = nullptr;
    int _transactionDepth = 0;
    std::recursive_mutex _mutex;
};

}  // namespace Engine
