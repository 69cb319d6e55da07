/*
 * Keeps the backend's data in one SQLite file, or in memory when the path is empty. One connection
 * serves all callers, so each method locks _mutex first and holds it until its result is copied
 * out. Statement wraps a single query from prepare through binding to reading rows. Transaction
 * groups several statements, and a method that makes do with a single statement relies on SQLite
 * committing it by itself. The constructor opens the file, sets the journal mode and creates the
 * tables before any other call.
 */
#include "platform/backend/SqliteBackendStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

#include "engine/device/DevicePaths.h"
#include "platform/backend/StoreTime.h"

namespace Platform::Backend {

namespace {

// Run at every open, so each statement accepts an existing table. Times are stored as integers
// through ToStoredTime. As in any SQL UNIQUE column, several NULLs may stand side by side in
// custom_id and email.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS players (player_id TEXT PRIMARY KEY, custom_id TEXT UNIQUE, email TEXT UNIQUE,
  password_hash TEXT NOT NULL DEFAULT '', display_name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL,
  data_version INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS sessions (ticket TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS user_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
  permission INTEGER NOT NULL, last_updated INTEGER NOT NULL, PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS statistics (player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,
  version INTEGER NOT NULL, PRIMARY KEY (player_id, name));
CREATE INDEX IF NOT EXISTS statistics_board ON statistics (name, value DESC, player_id);
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL,
  name TEXT NOT NULL, body TEXT NOT NULL, timestamp INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS currency (player_id TEXT NOT NULL, code TEXT NOT NULL, balance INTEGER NOT NULL,
  PRIMARY KEY (player_id, code));
CREATE TABLE IF NOT EXISTS purchases (player_id TEXT NOT NULL, purchase_id TEXT NOT NULL, product_id TEXT NOT NULL,
  price_cents INTEGER NOT NULL, purchased INTEGER NOT NULL, seq INTEGER PRIMARY KEY AUTOINCREMENT,
  UNIQUE (player_id, purchase_id));
)";

}  // namespace

// A prepared statement with bound values; reset on destruction.
class SqliteBackendStore::Statement {
public:
    // If preparing fails, SQLite leaves _stmt null, so nothing leaks although the destructor does
    // not run after the throw.
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) Fail("prepare");
    }
    // Ends the statement even in the middle of its rows, so a method may return after reading just
    // the first.
    ~Statement() { sqlite3_finalize(_stmt); }
    // A copy would finalize the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Values go to the question marks from left to right: SQLite numbers them from 1, and _index
    // is raised before each use. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may
    // be bound.
    Statement& Bind(const std::string& text) {
        sqlite3_bind_text(_stmt, ++_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Empty text is stored as NULL (custom ids and e-mails: unique when present).
    Statement& BindOrNull(const std::string& text) {
        if (text.empty()) {
            // The index moves on for NULL as well, otherwise the next value would land in this
            // place.
            sqlite3_bind_null(_stmt, ++_index);
            return *this;
        }
        return Bind(text);
    }
    Statement& Bind(int64_t value) {
        sqlite3_bind_int64(_stmt, ++_index, value);
        return *this;
    }
    // True while there is a row.
    bool Step() {
        // A statement that returns no rows does all its work in the first step, so writers call
        // this once and ignore the result.
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Thrown as a separate type so that CreatePlayer can tell a taken id from a real failure.
        if (rc == SQLITE_CONSTRAINT) throw ConstraintError();
        Fail("step");
    }
    // Columns count from 0, unlike bound parameters. NULL reads as empty text, which reverses
    // BindOrNull. The length comes from SQLite and not from a terminator, so text with embedded
    // zero bytes survives.
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }

    struct ConstraintError {};

private:
    // Being noreturn, it lets Step end without a return value. The message belongs to the latest
    // call on the connection, so this must run before any other one.
    [[noreturn]] void Fail(const char* what) {
        throw StoreError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(_db));
    }

    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    int _index = 0;
};

// BEGIN IMMEDIATE on creation; rolled back unless committed.
class SqliteBackendStore::Transaction {
public:
    // IMMEDIATE takes the write lock at once, so a value read inside the transaction cannot be
    // changed by another process before it is written back. The caller must already hold the
    // store's mutex, since the connection can have only one transaction open.
    explicit Transaction(SqliteBackendStore& store) : _store(store) { _store.Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // Calls SQLite directly because Exec throws, and an exception from a destructor during
        // unwinding would end the program.
        if (!_done) sqlite3_exec(_store._db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        _store.Exec("COMMIT");
        // Set only after COMMIT succeeded; if that throws, the destructor still rolls back.
        _done = true;
    }

private:
    SqliteBackendStore& _store;
    bool _done = false;
};

SqliteBackendStore::SqliteBackendStore(const std::filesystem::path& file) {
    std::string target = file.empty() ? ":memory:" : file.string();
    // SQLite creates a missing file but not the folders above it.
    if (!file.empty() && file.has_parent_path()) Engine::DevicePaths::EnsureDir(file.parent_path());
    if (sqlite3_open_v2(target.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open normally still yields a handle that carries the message and must be
        // closed. The text is copied first, as it is gone with the handle.
        std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw StoreError("Cannot open the backend store " + target + ": " + reason);
    }
    // If another connection has the database locked, a call waits up to 10 seconds before failing.
    sqlite3_busy_timeout(_db, 10000);
    try {
        Exec("PRAGMA journal_mode=WAL");
        // With WAL, FULL syncs the log at each commit, so a committed change outlasts a power cut
        // at the price of slower writes.
        Exec("PRAGMA synchronous=FULL");
        Exec(SCHEMA);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

// Statements live only inside methods, so none is left open to keep the connection from closing.
SqliteBackendStore::~SqliteBackendStore() { sqlite3_close(_db); }

// Runs SQL without parameters or results, and may hold several statements, as SCHEMA does.
void SqliteBackendStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated the text, so it is copied before being freed.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("SQLite: " + message);
    }
}

// Relies on the table's constraints instead of a lookup beforehand. False means that the player
// id, custom id or e-mail is already in use; other errors leave as StoreError.
bool SqliteBackendStore::CreatePlayer(const StoredPlayer& player) {
    std::lock_guard lock(_mutex);
    Statement insert(_db,
                     "INSERT INTO players (player_id, custom_id, email, password_hash, display_name, created) "
                     "VALUES (?, ?, ?, ?, ?, ?)");
    insert.Bind(player.PlayerId).BindOrNull(player.CustomId).BindOrNull(player.Email).Bind(player.PasswordHash);
    insert.Bind(player.DisplayName).Bind(ToStoredTime(player.Created));
    try {
        insert.Step();
    } catch (const Statement::ConstraintError&) {
        return false;
    }
    return true;
}

// Takes the lock for the three finders below, which therefore take none themselves. The column is
// joined into the SQL because only values can be bound, so callers must pass a literal.
std::optional<StoredPlayer> SqliteBackendStore::FindPlayerBy(const char* column, const std::string& value) {
    std::lock_guard lock(_mutex);
    std::string sql = std::string("SELECT player_id, custom_id, email, password_hash, display_name, created "
                                  "FROM players WHERE ") + column + " = ?";
    Statement select(_db, sql.c_str());
    select.Bind(value);
    if (!select.Step()) return std::nullopt;
    return StoredPlayer{select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                        FromStoredTime(select.Int(5))};
}

std::optional<StoredPlayer> SqliteBackendStore::FindPlayer(const std::string& playerId) {
    return FindPlayerBy("player_id", playerId);
}

std::optional<StoredPlayer> SqliteBackendStore::FindPlayerByCustomId(const std::string& customId) {
    return FindPlayerBy("custom_id", customId);
}

std::optional<StoredPlayer> SqliteBackendStore::FindPlayerByEmail(const std::string& email) {
    return FindPlayerBy("email", email);
}

// No row matches an unknown player, and that is not reported.
void SqliteBackendStore::SetDisplayName(const std::string& playerId, const std::string& displayName) {
    std::lock_guard lock(_mutex);
    Statement update(_db, "UPDATE players SET display_name = ? WHERE player_id = ?");
    update.Bind(displayName).Bind(playerId).Step();
}

std::vector<std::string> SqliteBackendStore::PlayerIds() {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT player_id FROM players ORDER BY player_id");
    std::vector<std::string> ids;
    while (select.Step()) ids.push_back(select.Text(0));
    return ids;
}

void SqliteBackendStore::CreateSession(const std::string& ticket, const std::string& playerId,
                                       Engine::DateTime expires) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO sessions (ticket, player_id, expires) VALUES (?, ?, ?)");
    insert.Bind(ticket).Bind(playerId).Bind(ToStoredTime(expires)).Step();
}

// Does not look at the clock: an expired session is still returned, with its time for the caller
// to judge.
std::optional<std::pair<std::string, Engine::DateTime>> SqliteBackendStore::FindSession(const std::string& ticket) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT player_id, expires FROM sessions WHERE ticket = ?");
    select.Bind(ticket);
    if (!select.Step()) return std::nullopt;
    return std::make_pair(select.Text(0), FromStoredTime(select.Int(1)));
}

void SqliteBackendStore::DeleteSession(const std::string& ticket) {
    std::lock_guard lock(_mutex);
    Statement remove(_db, "DELETE FROM sessions WHERE ticket = ?");
    remove.Bind(ticket).Step();
}

// Stores writes, then removes, then raises the player's data version, all or nothing. A key in
// both lists is deleted, since removes come later. The version goes up once per call, even with
// both lists empty.
int SqliteBackendStore::UpdateUserData(const std::string& playerId, const std::map<std::string, RecordWrite>& writes,
                                       const std::vector<std::string>& removes, Engine::DateTime now) {
    std::lock_guard lock(_mutex);
    // Declared after the lock, so it is destroyed first and a rollback still happens under the
    // mutex.
    Transaction transaction(*this);
    for (const auto& [key, write] : writes) {
        // Prepared anew for each key, because Statement has no way to set its index back to the
        // first parameter.
        Statement upsert(_db,
                         "INSERT INTO user_data (player_id, key, value, permission, last_updated) VALUES (?, ?, ?, ?, ?) "
                         "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
                         "permission = excluded.permission, last_updated = excluded.last_updated");
        upsert.Bind(playerId).Bind(key).Bind(write.Value).Bind(static_cast<int64_t>(write.Permission));
        upsert.Bind(ToStoredTime(now)).Step();
    }
    for (const auto& key : removes) {
        Statement remove(_db, "DELETE FROM user_data WHERE player_id = ? AND key = ?");
        remove.Bind(playerId).Bind(key).Step();
    }
    Statement bump(_db, "UPDATE players SET data_version = data_version + 1 WHERE player_id = ? RETURNING data_version");
    bump.Bind(playerId);
    // RETURNING yields one row holding the new version, for example 5 after 4; an unknown player
    // yields none and gives 0.
    int version = bump.Step() ? static_cast<int>(bump.Int(0)) : 0;
    // Runs the UPDATE to its end. SQLite refuses to commit while a writing statement is still in
    // progress.
    while (bump.Step()) {
    }
    transaction.Commit();
    return version;
}

std::map<std::string, UserDataRecord> SqliteBackendStore::GetUserData(const std::string& playerId,
                                                                      const std::vector<std::string>& keys,
                                                                      bool publicOnly) {
    std::lock_guard lock(_mutex);
    Statement select(_db,
                     "SELECT key, value, permission, last_updated FROM user_data WHERE player_id = ? "
                     "AND (? = 0 OR permission = 1) ORDER BY key");
    // Bound as 0, the flag makes the SQL condition true for every row; as 1, it leaves only rows
    // with permission 1.
    select.Bind(playerId).Bind(static_cast<int64_t>(publicOnly ? 1 : 0));
    std::map<std::string, UserDataRecord> records;
    while (select.Step()) {
        std::string key = select.Text(0);
        // An empty key list means no filter. Other keys are skipped after reading, so the query
        // itself covers all of the player's visible rows.
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        records[key] = {select.Text(1), FromStoredTime(select.Int(3)),
                        select.Int(2) == 1 ? UserDataPermission::Public : UserDataPermission::Private};
    }
    return records;
}

std::map<std::string, std::string> SqliteBackendStore::GetTitleData(const std::vector<std::string>& keys) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT key, value FROM title_data ORDER BY key");
    std::map<std::string, std::string> data;
    while (select.Step()) {
        std::string key = select.Text(0);
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        data[key] = select.Text(1);
    }
    return data;
}

void SqliteBackendStore::SetTitleData(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    Statement upsert(_db, "INSERT INTO title_data (key, value) VALUES (?, ?) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    upsert.Bind(key).Bind(value).Step();
}

// One transaction covers the whole map, so a failure halfway keeps the old values. A new statistic
// starts at version 1, and each later write adds 1 even if the value is the same.
void SqliteBackendStore::UpdateStatistics(const std::string& playerId, const std::map<std::string, int>& values) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    for (const auto& [name, value] : values) {
        Statement upsert(_db, "INSERT INTO statistics (player_id, name, value, version) VALUES (?, ?, ?, 1) "
                              "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value, "
                              "version = statistics.version + 1");
        upsert.Bind(playerId).Bind(name).Bind(static_cast<int64_t>(value)).Step();
    }
    transaction.Commit();
}

std::vector<StatisticValue> SqliteBackendStore::GetStatistics(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT name, value, version FROM statistics WHERE player_id = ? ORDER BY name");
    select.Bind(playerId);
    std::vector<StatisticValue> values;
    while (select.Step()) {
        values.push_back({select.Text(0), static_cast<int>(select.Int(1)), static_cast<unsigned>(select.Int(2))});
    }
    return values;
}

// Higher values come first, and ties go by player id, which keeps the order of pages stable. A
// statistic whose player is not in the players table is left out by the join.
std::vector<PlayerLeaderboardEntry> SqliteBackendStore::GetLeaderboard(const std::string& statistic, int start,
                                                                       int count) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT s.player_id, p.display_name, s.value FROM statistics s "
                          "JOIN players p ON p.player_id = s.player_id WHERE s.name = ? "
                          "ORDER BY s.value DESC, s.player_id LIMIT ? OFFSET ?");
    select.Bind(statistic).Bind(static_cast<int64_t>(count)).Bind(static_cast<int64_t>(start));
    std::vector<PlayerLeaderboardEntry> rows;
    while (select.Step()) {
        // The size is read before the row is added, so with start 20 the rows get positions 20,
        // 21, 22.
        rows.push_back({select.Text(0), select.Text(1), static_cast<int>(select.Int(2)),
                        start + static_cast<int>(rows.size())});
    }
    return rows;
}

// Zero-based rank: the number of rows with a higher value, or with the same value and a smaller
// player id. If x has 9, y has 7 and z has 7, then z is at 2. Nullopt means that the player has no
// such statistic.
std::optional<int> SqliteBackendStore::GetPosition(const std::string& statistic, const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT (SELECT COUNT(*) FROM statistics o WHERE o.name = s.name AND "
                          "(o.value > s.value OR (o.value = s.value AND o.player_id < s.player_id))) "
                          "FROM statistics s WHERE s.name = ? AND s.player_id = ?");
    select.Bind(statistic).Bind(playerId);
    if (!select.Step()) return std::nullopt;
    return static_cast<int>(select.Int(0));
}

void SqliteBackendStore::WriteEvent(const std::string& playerId, const std::string& name, const std::string& body,
                                    Engine::DateTime timestamp) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO events (player_id, name, body, timestamp) VALUES (?, ?, ?, ?)");
    insert.Bind(playerId).Bind(name).Bind(body).Bind(ToStoredTime(timestamp)).Step();
}

int SqliteBackendStore::CountEvents(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT COUNT(*) FROM events WHERE player_id = ?");
    select.Bind(playerId);
    return select.Step() ? static_cast<int>(select.Int(0)) : 0;
}

// Reads, checks and writes inside one immediate transaction, so no other process can change the
// balance in between. A player without a row for this code counts as having 0.
std::optional<int> SqliteBackendStore::AdjustCurrency(const std::string& playerId, const std::string& code,
                                                      int delta) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    Statement select(_db, "SELECT balance FROM currency WHERE player_id = ? AND code = ?");
    select.Bind(playerId).Bind(code);
    // The sum is made in 64 bits: 2147483647 plus 1 gives 2147483648 here, which the next check
    // refuses, where an int would overflow.
    int64_t balance = (select.Step() ? select.Int(0) : 0) + delta;
    // Nothing has been written yet; returning lets the Transaction roll back and release the write
    // lock.
    if (balance < 0 || balance > INT32_MAX) return std::nullopt;
    Statement upsert(_db, "INSERT INTO currency (player_id, code, balance) VALUES (?, ?, ?) "
                          "ON CONFLICT (player_id, code) DO UPDATE SET balance = excluded.balance");
    // Stores the finished sum rather than adding in SQL, which is right only because the balance
    // was read under the same write lock.
    upsert.Bind(playerId).Bind(code).Bind(balance).Step();
    transaction.Commit();
    return static_cast<int>(balance);
}

std::map<std::string, int> SqliteBackendStore::GetCurrency(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT code, balance FROM currency WHERE player_id = ? ORDER BY code");
    select.Bind(playerId);
    std::map<std::string, int> balances;
    while (select.Step()) balances[select.Text(0)] = static_cast<int>(select.Int(1));
    return balances;
}

// A purchase id counts once per player. Repeating it is no error: the insert is skipped, the first
// record stays and the result is false.
bool SqliteBackendStore::RecordPurchase(const std::string& playerId, const PurchaseRecord& purchase) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO purchases (player_id, purchase_id, product_id, price_cents, purchased) "
                          "VALUES (?, ?, ?, ?, ?) ON CONFLICT (player_id, purchase_id) DO NOTHING");
    insert.Bind(playerId).Bind(purchase.PurchaseId).Bind(purchase.ProductId).Bind(int64_t{purchase.PriceCents});
    insert.Bind(ToStoredTime(purchase.Purchased)).Step();
    // The count belongs to the last write on the connection, so it must be read before the mutex
    // is released. It is 0 when the conflict clause skipped the row.
    return sqlite3_changes(_db) > 0;
}

std::vector<PurchaseRecord> SqliteBackendStore::GetPurchases(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    // Sorting by seq gives the order in which purchases were recorded, whatever their purchase
    // times say.
    Statement select(_db, "SELECT purchase_id, product_id, price_cents, purchased FROM purchases WHERE player_id = ? "
                          "ORDER BY seq");
    select.Bind(playerId);
    std::vector<PurchaseRecord> purchases;
    while (select.Step())
        purchases.push_back({select.Text(0), select.Text(1), static_cast<int>(select.Int(2)), FromStoredTime(select.Int(3))});
    return purchases;
}

}  // namespace Platform::Backend
