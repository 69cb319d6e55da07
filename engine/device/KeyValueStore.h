#pragma once
// The device's key-value storage: string keys, each holding an integer, a float or a text, kept in one
// SQLite file of the user's data folder. Every write is its own durable commit (WAL, synchronous FULL), so
// a crash or a kill right after a write never loses or half-writes the value.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One open store. Main-thread use is expected; calls are serialised by a mutex anyway.
// A corrupt file is logged, moved aside as "<file>.corrupt" (kept for inspection) and a fresh store is
// started. A file that cannot be opened or read (no permission, a full disk, an I/O error) is left untouched
// and, like a folder where no file can be created, gives a store in memory for this run.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";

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

    // Writes are committed as they happen; this folds the write-ahead log back into the main file.
    void Save();

    const std::filesystem::path& File() const { return _file; }
    // False when the store fell back to memory (nothing will survive the run).
    bool IsPersistent() const { return _persistent; }

private:
    enum class Kind { Int = 0, Float = 1, Text = 2 };

    bool Open();
    bool OpenConnection(const std::string& target, int& failureCode, std::string& failure);
    void CloseConnection();
    void MoveAside();
    void StartInMemory();
    // Handles a failed step: corruption found while running replaces the file with a fresh store (true then).
    bool OnStepFailure(int code, std::string_view what);
    bool Write(std::string_view key, Kind kind, const void* value, bool retry = true);
    sqlite3_stmt* Find(std::string_view key);

    std::filesystem::path _file;
    bool _persistent = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::recursive_mutex _mutex;
};

}  // namespace Engine
