#include "engine/device/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/DevicePaths.h"

namespace Engine {
namespace {

// How long a call waits for another process (a second game on this machine) to release the file.
constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Errors that say the file itself is bad, as opposed to the folder, the disk or another process. A file
// that cannot be opened or read (no permission, a full disk that cannot take the shared-memory index, an
// I/O error) is not damaged: it is left exactly as it is for a later run.
bool IsBadFile(int code) {
    int primary = code & 0xff;
    return IsCorruption(code) || primary == SQLITE_FORMAT;
}

std::mutex& DefaultMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<KeyValueStore>& DefaultStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The verdict of SQLite's integrity check: SQLITE_OK, or the failure with its first lines in `failure`. The
// full check, not the quick one: it also finds an index that disagrees with the table, which would
// otherwise make a key read as absent right after it was written. A store of settings is small enough.
int IntegrityCheck(sqlite3* db, std::string& failure) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const unsigned char* result = sqlite3_column_text(check, 0);
            std::string_view verdict = result ? reinterpret_cast<const char*>(result) : "";
            if (verdict == "ok") {
                code = SQLITE_OK;
            } else {
                // The verdict lists damaged pages one per line; the first lines say enough.
                code = SQLITE_CORRUPT;
                failure = std::string(verdict.substr(0, 200));
                for (char& c : failure) {
                    if (c == '\n') c = ' ';
                }
            }
        } else {
            failure = sqlite3_errmsg(db);
        }
    } else {
        failure = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    return code;
}

}  // namespace

struct KeyValueStore::Row {
    std::string Key;
    int Kind = 0;
    sqlite3_value* Value = nullptr;  // owned copy

    Row(std::string key, int kind, const sqlite3_value* value)
        : Key(std::move(key)), Kind(kind), Value(sqlite3_value_dup(value)) {}
    Row(Row&& other) noexcept : Key(std::move(other.Key)), Kind(other.Kind), Value(other.Value) {
        other.Value = nullptr;
    }
    Row& operator=(Row&& other) noexcept {
        std::swap(Key, other.Key);
        std::swap(Kind, other.Kind);
        std::swap(Value, other.Value);
        return *this;
    }
    ~Row() { sqlite3_value_free(Value); }
};

KeyValueStore::Transaction::Transaction(KeyValueStore& store)
    : _store(store), _lock(store._mutex), _exceptions(std::uncaught_exceptions()) {
    _store.BeginTransaction();
}

KeyValueStore::Transaction::~Transaction() {
    _store.EndTransaction(std::uncaught_exceptions() <= _exceptions);
}

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    std::lock_guard lock(_mutex);
    if (_file.empty()) {
        StartInMemory();
        return;
    }
    if (!Open()) StartInMemory();
}

KeyValueStore::~KeyValueStore() {
    std::lock_guard lock(_mutex);
    CloseConnection();
}

KeyValueStore& KeyValueStore::Default() {
    std::lock_guard lock(DefaultMutex());
    auto& store = DefaultStore();
    if (!store) {
        std::filesystem::path dir = DevicePaths::DataDir();
        std::filesystem::path file = DevicePaths::EnsureDir(dir) ? dir / FILE_NAME : std::filesystem::path();
        store = std::make_unique<KeyValueStore>(file);
    }
    return *store;
}

KeyValueStore& KeyValueStore::OpenDefault(std::filesystem::path file) {
    std::lock_guard lock(DefaultMutex());
    auto& store = DefaultStore();
    store.reset();
    if (!file.empty() && file.has_parent_path()) DevicePaths::EnsureDir(file.parent_path());
    store = std::make_unique<KeyValueStore>(std::move(file));
    return *store;
}

void KeyValueStore::CloseDefault() {
    std::lock_guard lock(DefaultMutex());
    DefaultStore().reset();
}

bool KeyValueStore::OpenConnection(const std::string& target, int& failureCode, std::string& failure) {
    failureCode = sqlite3_open_v2(target.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (failureCode != SQLITE_OK) {
        failure = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(failureCode);
        CloseConnection();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);

    auto exec = [&](const char* sql) {
        // Switching a new file to WAL needs it to itself for a moment; when another process opens the same
        // new file at that instant, SQLite reports "locked" at once instead of waiting, so wait here.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(BUSY_TIMEOUT_MS);
        char* message = nullptr;
        int code = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
        while ((code & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < giveUp) {
            sqlite3_free(message);
            message = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            code = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
        }
        if (code != SQLITE_OK) {
            failureCode = code;
            failure = message ? message : sqlite3_errstr(code);
        }
        sqlite3_free(message);
        return code == SQLITE_OK;
    };

    // A file this process may read but not write opens read-only without a word; every write would fail.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        failureCode = SQLITE_READONLY;
        failure = "the file is read-only";
        CloseConnection();
        return false;
    }

    bool ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL");
    if (ok) {
        // A damaged page shows up here rather than on some later read.
        failureCode = IntegrityCheck(_db, failure);
        ok = failureCode == SQLITE_OK;
    }
    ok = ok && exec(SCHEMA);
    if (ok) {
        auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
            int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
            if (code != SQLITE_OK) {
                failureCode = code;
                failure = sqlite3_errmsg(_db);
            }
            return code == SQLITE_OK;
        };
        ok = prepare("SELECT kind, value FROM prefs WHERE key = ?1", _get) &&
             prepare(
                 "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 _set) &&
             prepare("DELETE FROM prefs WHERE key = ?1", _delete) && prepare("DELETE FROM prefs", _deleteAll) &&
             // Integers of another kind or out of range count as 0, as GetInt reads them; the sum wraps.
             prepare(
                 "INSERT INTO prefs (key, kind, value) VALUES (?1, 0, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET kind = 0, value = CASE "
                 "WHEN prefs.kind = 0 AND typeof(prefs.value) = 'integer' "
                 "AND prefs.value BETWEEN -2147483648 AND 2147483647 "
                 "THEN ((prefs.value + ?2 + 2147483648) & 4294967295) - 2147483648 ELSE ?2 END",
                 _increase);
    }
    if (ok && target != ":memory:") {
        // A file can also refuse writes by its own header (a format version this library only reads), which
        // shows only on the first write: try one, and take nothing back.
        ok = exec("BEGIN IMMEDIATE");
        if (ok) {
            ok = exec("INSERT OR IGNORE INTO prefs (key, kind, value) VALUES ('', 0, 0)");
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if ((failureCode & 0xff) == SQLITE_BUSY) {
            // Another game is writing for longer than we wait: its writes show the file takes them.
            ok = true;
            failureCode = SQLITE_OK;
            failure.clear();
        }
    }
    if (!ok) CloseConnection();
    return ok;
}

bool KeyValueStore::Open() {
    int code = SQLITE_OK;
    std::string failure;
    if (OpenConnection(_file.string(), code, failure)) {
        _persistent = true;
        return true;
    }
    if ((code & 0xff) == SQLITE_READONLY) {
        Log::Error("Device storage {} is read-only: the game uses a copy in memory, nothing will be kept after "
                   "this run",
                   _file.string());
        bool complete = false;
        std::vector<Row> rows = ReadableRows(_file, complete);
        StartInMemory(true);
        CopyIn(rows);
        return true;
    }
    if (!IsBadFile(code) || !Exists(_file)) {
        Log::Error("Device storage {} cannot be opened: {}", _file.string(), failure);
        return false;
    }
    RecoverDamagedFile(failure);
    return _persistent;
}

void KeyValueStore::RecoverDamagedFile(std::string failure) {
    CloseConnection();
    bool complete = false;
    std::vector<Row> rows = ReadableRows(_file, complete);
    // Every row could be read, so the damage lies outside the table itself (an index, a free page): build
    // the file again from the rows instead of setting it aside.
    if (complete && Rebuild(rows)) {
        Log::Warning("Device storage {} was damaged outside its entries ({}); rebuilt it with all {} entries",
                     _file.string(), failure, rows.size());
        return;
    }
    Log::Error("Device storage {} is damaged ({}); keeping it aside and starting a fresh store", _file.string(),
               failure);
    MoveAside();
    int code = SQLITE_OK;
    std::string openFailure;
    if (OpenConnection(_file.string(), code, openFailure)) {
        _persistent = true;
    } else {
        Log::Error("Device storage {} cannot be created: {}", _file.string(), openFailure);
        StartInMemory();
    }
    if (rows.empty()) return;
    CopyIn(rows);
    Log::Info("Device storage: {} readable entries copied into the fresh store", rows.size());
}

bool KeyValueStore::Rebuild(const std::vector<Row>& rows) {
    std::filesystem::path rebuilt = WithSuffix(_file, ".rebuild");
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(WithSuffix(rebuilt, suffix), error);
    {
        KeyValueStore fresh(rebuilt);
        if (!fresh._persistent) return false;
        fresh.CopyIn(rows);
        if (fresh.Count() != rows.size()) return false;
    }
    // The new file replaces the old one in one step; the old write-ahead log belongs to the old file (its
    // rows were read into the new one).
    std::filesystem::rename(rebuilt, _file, error);
    if (error) return false;
    std::filesystem::remove(WithSuffix(_file, "-wal"), error);
    std::filesystem::remove(WithSuffix(_file, "-shm"), error);
    int code = SQLITE_OK;
    std::string failure;
    if (!OpenConnection(_file.string(), code, failure)) return false;
    _persistent = true;
    return true;
}

size_t KeyValueStore::Count() {
    sqlite3_stmt* count = nullptr;
    size_t result = 0;
    if (_db && sqlite3_prepare_v2(_db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        result = static_cast<size_t>(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    return result;
}

std::vector<KeyValueStore::Row> KeyValueStore::ReadableRows(const std::filesystem::path& file, bool& complete) {
    complete = false;
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rows;
    }
    // A scan stops at the first damaged page; scanning from both ends keeps the rows on either side of it.
    std::set<std::string, std::less<>> seen;
    for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY rowid",
                            "SELECT key, kind, value FROM prefs ORDER BY rowid DESC"}) {
        sqlite3_stmt* scan = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &scan, nullptr);
        if (code == SQLITE_OK) {
            while ((code = sqlite3_step(scan)) == SQLITE_ROW) {
                const unsigned char* key = sqlite3_column_text(scan, 0);
                if (key == nullptr) continue;
                std::string name(reinterpret_cast<const char*>(key),
                                 static_cast<size_t>(sqlite3_column_bytes(scan, 0)));
                if (!seen.insert(name).second) break;  // the two scans met
                rows.emplace_back(std::move(name), sqlite3_column_int(scan, 1), sqlite3_column_value(scan, 2));
            }
        }
        sqlite3_finalize(scan);
        if (code == SQLITE_DONE) {
            complete = true;  // the first scan read the whole table
            break;
        }
    }
    sqlite3_close_v2(db);
    return rows;
}

void KeyValueStore::CopyIn(const std::vector<Row>& rows) {
    if (!_set || rows.empty()) return;
    Exec("BEGIN IMMEDIATE");
    for (const Row& row : rows) {
        sqlite3_reset(_set);
        sqlite3_bind_text(_set, 1, row.Key.data(), static_cast<int>(row.Key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(_set, 2, row.Kind);
        sqlite3_bind_value(_set, 3, row.Value);
        sqlite3_step(_set);
    }
    sqlite3_reset(_set);
    sqlite3_clear_bindings(_set);
    Exec("COMMIT");
}

bool KeyValueStore::Exec(const char* sql) {
    if (!_db) return false;
    char* message = nullptr;
    int code = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) Log::Error("Device storage \"{}\" failed: {}", sql, message ? message : sqlite3_errstr(code));
    sqlite3_free(message);
    return code == SQLITE_OK;
}

void KeyValueStore::BeginTransaction() {
    if (_transactionDepth++ == 0) Exec("BEGIN IMMEDIATE");
}

void KeyValueStore::EndTransaction(bool commit) {
    if (_transactionDepth == 0 || --_transactionDepth > 0) return;
    // The transaction is gone when damage found inside it replaced the connection.
    if (!_db || sqlite3_get_autocommit(_db) != 0) return;
    if (commit && Exec("COMMIT")) return;
    Exec("ROLLBACK");
}

void KeyValueStore::StartInMemory(bool quiet) {
    int code = SQLITE_OK;
    std::string failure;
    _persistent = false;
    if (!_file.empty() && !quiet) Log::Error("Device storage runs in memory: nothing will be kept after this run");
    if (!OpenConnection(":memory:", code, failure)) {
        Log::Error("Device storage cannot start in memory: {}", failure);
    }
}

void KeyValueStore::CloseConnection() {
    for (sqlite3_stmt** statement : {&_get, &_set, &_delete, &_deleteAll, &_increase}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void KeyValueStore::MoveAside() {
    // Never overwrite an earlier damaged copy: each one is kept under its own number.
    std::filesystem::path target = WithSuffix(_file, ".corrupt");
    for (int n = 1; Exists(target); ++n) target = WithSuffix(_file, ".corrupt." + std::to_string(n));

    std::error_code error;
    std::filesystem::rename(_file, target, error);
    if (error) {
        // The file stays where it is; the fresh store then cannot open over it and runs in memory.
        Log::Error("Cannot move damaged device storage to {}: {}", target.string(), error.message());
        return;
    }
    Log::Info("Damaged device storage kept as {}", target.string());
    std::filesystem::path wal = WithSuffix(_file, "-wal");
    if (Exists(wal)) std::filesystem::rename(wal, WithSuffix(target, "-wal"), error);
    std::filesystem::remove(WithSuffix(_file, "-shm"), error);
}

bool KeyValueStore::OnStepFailure(int code, std::string_view what) {
    Log::Error("Device storage {} failed: {}", what, _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
    if (!IsCorruption(code) || !_persistent) return false;
    RecoverDamagedFile(_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
    return true;
}

bool KeyValueStore::IsKind(sqlite3_stmt* row, Kind kind) {
    return sqlite3_column_type(row, 0) == SQLITE_INTEGER && sqlite3_column_int64(row, 0) == static_cast<int>(kind);
}

sqlite3_stmt* KeyValueStore::Find(std::string_view key) {
    if (!_get) return nullptr;
    sqlite3_reset(_get);
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(_get);
    if (code == SQLITE_ROW) return _get;
    if (code != SQLITE_DONE) {
        sqlite3_reset(_get);
        OnStepFailure(code, "read");
    }
    return nullptr;
}

bool KeyValueStore::HasKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    bool found = Find(key) != nullptr;
    if (_get) sqlite3_reset(_get);
    return found;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(_mutex);
    std::string result(defaultValue);
    if (sqlite3_stmt* row = Find(key)) {
        if (IsKind(row, Kind::Text) && sqlite3_column_type(row, 1) == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(row, 1);
            int size = sqlite3_column_bytes(row, 1);
            result.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(size));
        }
        sqlite3_reset(row);
    }
    return result;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(_mutex);
    int result = defaultValue;
    if (sqlite3_stmt* row = Find(key)) {
        if (IsKind(row, Kind::Int) && sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
            sqlite3_int64 stored = sqlite3_column_int64(row, 1);
            if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max())
                result = static_cast<int>(stored);
        }
        sqlite3_reset(row);
    }
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(_mutex);
    float result = defaultValue;
    if (sqlite3_stmt* row = Find(key)) {
        int type = sqlite3_column_type(row, 1);
        if (IsKind(row, Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            double stored = sqlite3_column_double(row, 1);
            if (std::isfinite(stored) && std::fabs(stored) <= std::numeric_limits<float>::max())
                result = static_cast<float>(stored);
        }
        sqlite3_reset(row);
    }
    return result;
}

bool KeyValueStore::Write(std::string_view key, Kind kind, const void* value, bool retry) {
    if (!_set) return false;
    sqlite3_reset(_set);
    sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_set, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int(_set, 3, *static_cast<const int*>(value));
            break;
        case Kind::Float:
            sqlite3_bind_double(_set, 3, *static_cast<const float*>(value));
            break;
        case Kind::Text: {
            auto text = *static_cast<const std::string_view*>(value);
            sqlite3_bind_text(_set, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    int code = sqlite3_step(_set);
    sqlite3_reset(_set);
    sqlite3_clear_bindings(_set);
    if (code == SQLITE_DONE) return true;
    // After a damaged file was replaced by a fresh one, the write goes to the fresh store.
    if (OnStepFailure(code, "write") && retry) return Write(key, kind, value, false);
    return false;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    return Write(key, Kind::Text, &value);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    return Write(key, Kind::Int, &value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(_mutex);
    return Write(key, Kind::Float, &value);
}

bool KeyValueStore::IncreaseInt(std::string_view key, int delta) {
    std::lock_guard lock(_mutex);
    for (int attempt = 0; attempt < 2 && _increase; ++attempt) {
        sqlite3_reset(_increase);
        sqlite3_bind_text(_increase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(_increase, 2, delta);
        int code = sqlite3_step(_increase);
        sqlite3_reset(_increase);
        sqlite3_clear_bindings(_increase);
        if (code == SQLITE_DONE) return true;
        // After a damaged file was replaced by a fresh one, the increase goes to the fresh store.
        if (!OnStepFailure(code, "write")) return false;
    }
    return false;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    if (!_delete) return;
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    if (code != SQLITE_DONE) OnStepFailure(code, "delete");
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!_deleteAll) return;
    sqlite3_reset(_deleteAll);
    int code = sqlite3_step(_deleteAll);
    sqlite3_reset(_deleteAll);
    if (code != SQLITE_DONE) OnStepFailure(code, "delete");
}

void KeyValueStore::Save() {
    std::lock_guard lock(_mutex);
    if (!_db || !_persistent) return;
    int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY) OnStepFailure(code, "save");
}

}  // namespace Engine
