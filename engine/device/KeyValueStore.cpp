#include "engine/device/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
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

}  // namespace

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

    bool ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL");
    if (ok) {
        // A damaged page shows up here rather than on some later read.
        sqlite3_stmt* check = nullptr;
        failureCode = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
        if (failureCode == SQLITE_OK) {
            failureCode = sqlite3_step(check);
            if (failureCode == SQLITE_ROW) {
                const unsigned char* result = sqlite3_column_text(check, 0);
                std::string_view verdict = result ? reinterpret_cast<const char*>(result) : "";
                if (verdict == "ok") {
                    failureCode = SQLITE_OK;
                } else {
                    // The verdict lists damaged pages one per line; the first lines say enough.
                    failureCode = SQLITE_CORRUPT;
                    failure = std::string(verdict.substr(0, 200));
                    for (char& c : failure) {
                        if (c == '\n') c = ' ';
                    }
                }
            } else {
                failure = sqlite3_errmsg(_db);
            }
        } else {
            failure = sqlite3_errmsg(_db);
        }
        sqlite3_finalize(check);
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
             prepare("DELETE FROM prefs WHERE key = ?1", _delete) && prepare("DELETE FROM prefs", _deleteAll);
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
    if (!IsBadFile(code) || !Exists(_file)) {
        Log::Error("Device storage {} cannot be opened: {}", _file.string(), failure);
        return false;
    }
    Log::Error("Device storage {} is damaged ({}); keeping it aside and starting a fresh store",
               _file.string(), failure);
    MoveAside();
    if (OpenConnection(_file.string(), code, failure)) {
        _persistent = true;
        return true;
    }
    Log::Error("Device storage {} cannot be created: {}", _file.string(), failure);
    return false;
}

void KeyValueStore::StartInMemory() {
    int code = SQLITE_OK;
    std::string failure;
    _persistent = false;
    if (!_file.empty()) Log::Error("Device storage runs in memory: nothing will be kept after this run");
    if (!OpenConnection(":memory:", code, failure)) {
        Log::Error("Device storage cannot start in memory: {}", failure);
    }
}

void KeyValueStore::CloseConnection() {
    for (sqlite3_stmt** statement : {&_get, &_set, &_delete, &_deleteAll}) {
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
    Log::Error("Device storage {} is damaged; keeping it aside and starting a fresh store", _file.string());
    CloseConnection();
    MoveAside();
    int openCode = SQLITE_OK;
    std::string failure;
    if (!OpenConnection(_file.string(), openCode, failure)) {
        Log::Error("Device storage {} cannot be created: {}", _file.string(), failure);
        StartInMemory();
    }
    return true;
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
        if (sqlite3_column_int(row, 0) == static_cast<int>(Kind::Text)) {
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
        if (sqlite3_column_int(row, 0) == static_cast<int>(Kind::Int)) result = sqlite3_column_int(row, 1);
        sqlite3_reset(row);
    }
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(_mutex);
    float result = defaultValue;
    if (sqlite3_stmt* row = Find(key)) {
        if (sqlite3_column_int(row, 0) == static_cast<int>(Kind::Float))
            result = static_cast<float>(sqlite3_column_double(row, 1));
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
