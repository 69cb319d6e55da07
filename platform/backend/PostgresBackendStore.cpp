/*
 * Keeps players, sessions, data, statistics, events, currency and purchases in PostgreSQL. Each
 * public method passes a lambda to Run, which leases a pooled connection, opens a transaction and
 * calls the lambda with it. A lambda that writes must commit by itself, because a transaction that
 * ends without a commit is rolled back; the reading ones simply return. Failures leave Run as
 * StoreError, apart from unique violations, which CreatePlayer turns into false. The constructor
 * fills the pool and creates the tables before any lease is taken.
 */
#include "platform/backend/PostgresBackendStore.h"

#include <pqxx/pqxx>

#include <algorithm>
#include <climits>

#include "platform/backend/StoreTime.h"

namespace Platform::Backend {

namespace {

// Runs at every start, so each statement tolerates what already exists. UNIQUE columns accept many
// NULLs, which lets players lack a custom id or e-mail. The statistics_board index has the same
// order as the leaderboard query, and purchases.seq keeps the order of recording.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS players (player_id TEXT PRIMARY KEY, custom_id TEXT UNIQUE, email TEXT UNIQUE,
  password_hash TEXT NOT NULL DEFAULT '', display_name TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL,
  data_version INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS sessions (ticket TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS user_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
  permission INTEGER NOT NULL, last_updated BIGINT NOT NULL, PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS statistics (player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,
  version INTEGER NOT NULL, PRIMARY KEY (player_id, name));
CREATE INDEX IF NOT EXISTS statistics_board ON statistics (name, value DESC, player_id);
CREATE TABLE IF NOT EXISTS events (id BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, name TEXT NOT NULL,
  body TEXT NOT NULL, timestamp BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS currency (player_id TEXT NOT NULL, code TEXT NOT NULL, balance INTEGER NOT NULL,
  PRIMARY KEY (player_id, code));
CREATE TABLE IF NOT EXISTS purchases (seq BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, purchase_id TEXT NOT NULL,
  product_id TEXT NOT NULL, price_cents INTEGER NOT NULL, purchased BIGINT NOT NULL, UNIQUE (player_id, purchase_id));
)";

// A null pointer is sent as SQL NULL. Empty strings would collide under UNIQUE as soon as a second
// player had no e-mail. The pointer refers into the argument, so the string must outlive the query
// call.
const char* NullIfEmpty(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// An empty key list asks for everything, not for nothing.
bool Wanted(const std::vector<std::string>& keys, const std::string& key) {
    return keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// Wraps the connection so that the header can name the type without including libpqxx.
struct PostgresBackendStore::Pooled {
    explicit Pooled(const std::string& url) : Connection(url) {}
    pqxx::connection Connection;
};

// One connection taken from the pool for a call and given back after it.
class PostgresBackendStore::Lease {
public:
    // Blocks until a slot is idle, however long that takes. The slot may hold no connection or a
    // closed one, and then a new connection is made here.
    explicit Lease(PostgresBackendStore& store) : _store(store) {
        {
            std::unique_lock lock(store._mutex);
            // The condition is checked again after each wake-up, so a spurious one, or a slot
            // already taken by another thread, just waits on.
            store._available.wait(lock, [&] { return !store._idle.empty(); });
            _connection = std::move(store._idle.back());
            store._idle.pop_back();
        }
        if (_connection && _connection->Connection.is_open()) return;
        try {
            // Connecting can be slow, so it happens with the mutex released; other threads can
            // still take and return slots meanwhile.
            _connection = std::make_unique<Pooled>(store._url);
        } catch (...) {
            // The destructor does not run for an object whose constructor threw. Without this call
            // the slot would be lost and the pool would shrink with each failed connect.
            GiveBack();  // an empty slot: the next lease tries to connect again
            throw;
        }
    }
    ~Lease() { GiveBack(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pqxx::connection& Connection() { return _connection->Connection; }
    // Leaves the lease holding a null pointer, which the destructor still returns as a slot.
    void Drop() { _connection.reset(); }

private:
    // Returns the slot even when it is null, so the number of slots stays constant. Slots are
    // added and taken at the back, so the last one used is the first reused.
    void GiveBack() {
        std::lock_guard lock(_store._mutex);
        _store._idle.push_back(std::move(_connection));
        _store._available.notify_one();
    }

    PostgresBackendStore& _store;
    std::unique_ptr<Pooled> _connection;
};

// The frame around every query: lease, transaction, work, then error translation. The lambda's
// result becomes Run's result, so it must own its data and not point into the transaction. Leaving
// without a commit, by return or exception, rolls back. Nothing is retried: a broken connection
// fails the current call, and only a later lease reconnects.
template <typename F>
auto PostgresBackendStore::Run(F&& work) {
    try {
        Lease lease(*this);
        try {
            pqxx::work transaction(lease.Connection());
            return work(transaction);
        } catch (const pqxx::broken_connection&) {
            // The transaction was already destroyed when its try block was left, so the connection
            // it used can go now.
            lease.Drop();  // reconnected by the next lease
            throw;
        }
    } catch (const pqxx::unique_violation&) {
        // Passed on with its own type so that CreatePlayer can tell a duplicate from a failure.
        throw;
    } catch (const StoreError&) {
        // Must stand before the std::exception handler, which would put the "PostgreSQL: " prefix
        // in front of its text.
        throw;
    } catch (const std::exception& e) {
        throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
}

// Opens the whole pool at once, so a wrong URL fails here and not at the first call. A poolSize of
// 0 or less still gives one connection, since with none the first lease would wait forever.
PostgresBackendStore::PostgresBackendStore(const std::string& url, int poolSize) : _url(url) {
    try {
        for (int i = 0; i < std::max(1, poolSize); ++i) _idle.push_back(std::make_unique<Pooled>(url));
        // Uses the first connection without a lease, as no other thread can hold the store while
        // it is being constructed.
        pqxx::work transaction(_idle.front()->Connection);
        // Two servers starting at once on a fresh database would race on the tables otherwise.
        transaction.exec("SELECT pg_advisory_xact_lock(7315)");
        // Runs in the transaction that holds the advisory lock. The lock ends with that
        // transaction, so a second server goes on only once the tables are committed.
        transaction.exec(SCHEMA);
        transaction.commit();
    } catch (const std::exception& e) {
        // The URL may carry a password: it is not repeated here.
        throw StoreError(std::string("Cannot open the PostgreSQL store: ") + e.what());
    }
}

PostgresBackendStore::~PostgresBackendStore() = default;

// Lets the UNIQUE constraints decide instead of looking first, so of two servers creating the same
// player at once exactly one gets true.
bool PostgresBackendStore::CreatePlayer(const StoredPlayer& player) {
    try {
        return Run([&](pqxx::work& tx) {
            tx.exec_params("INSERT INTO players (player_id, custom_id, email, password_hash, display_name, created) "
                           "VALUES ($1, $2, $3, $4, $5, $6)",
                           player.PlayerId, NullIfEmpty(player.CustomId), NullIfEmpty(player.Email),
                           player.PasswordHash, player.DisplayName, ToStoredTime(player.Created));
            tx.commit();
            return true;
        });
    } catch (const pqxx::unique_violation&) {
        // Reached when the player id, the custom id or the e-mail is already taken; the result
        // does not say which.
        return false;
    }
}

// A column name cannot be a bound parameter, so it is joined into the SQL text. It must therefore
// stay a literal from this class, as in the three finders below; only the value may come from
// outside.
std::optional<StoredPlayer> PostgresBackendStore::FindPlayerBy(const char* column, const std::string& value) {
    std::string sql = std::string("SELECT player_id, custom_id, email, password_hash, display_name, created "
                                  "FROM players WHERE ") + column + " = $1";
    return Run([&](pqxx::work& tx) -> std::optional<StoredPlayer> {
        pqxx::result rows = tx.exec_params(sql, value);
        if (rows.empty()) return std::nullopt;
        const auto& row = rows[0];
        // Turns NULL back into empty text, the reverse of NullIfEmpty on insert. The columns are
        // read by position, so the SELECT list and the StoredPlayer fields must keep the same
        // order.
        return StoredPlayer{row[0].c_str(), row[1].is_null() ? "" : row[1].c_str(),
                            row[2].is_null() ? "" : row[2].c_str(), row[3].c_str(), row[4].c_str(),
                            FromStoredTime(row[5].as<int64_t>())};
    });
}

std::optional<StoredPlayer> PostgresBackendStore::FindPlayer(const std::string& playerId) {
    return FindPlayerBy("player_id", playerId);
}

std::optional<StoredPlayer> PostgresBackendStore::FindPlayerByCustomId(const std::string& customId) {
    return FindPlayerBy("custom_id", customId);
}

std::optional<StoredPlayer> PostgresBackendStore::FindPlayerByEmail(const std::string& email) {
    return FindPlayerBy("email", email);
}

// An unknown player id matches no row and passes without an error.
void PostgresBackendStore::SetDisplayName(const std::string& playerId, const std::string& displayName) {
    Run([&](pqxx::work& tx) {
        tx.exec_params("UPDATE players SET display_name = $1 WHERE player_id = $2", displayName, playerId);
        tx.commit();
    });
}

std::vector<std::string> PostgresBackendStore::PlayerIds() {
    return Run([&](pqxx::work& tx) {
        std::vector<std::string> ids;
        for (const auto& row : tx.exec("SELECT player_id FROM players ORDER BY player_id")) ids.push_back(row[0].c_str());
        return ids;
    });
}

void PostgresBackendStore::CreateSession(const std::string& ticket, const std::string& playerId,
                                         Engine::DateTime expires) {
    Run([&](pqxx::work& tx) {
        tx.exec_params("INSERT INTO sessions (ticket, player_id, expires) VALUES ($1, $2, $3)", ticket, playerId,
                       ToStoredTime(expires));
        tx.commit();
    });
}

// Returns an expired session like any other; the expiry time is handed back for the caller to
// compare.
std::optional<std::pair<std::string, Engine::DateTime>> PostgresBackendStore::FindSession(const std::string& ticket) {
    return Run([&](pqxx::work& tx) -> std::optional<std::pair<std::string, Engine::DateTime>> {
        pqxx::result rows = tx.exec_params("SELECT player_id, expires FROM sessions WHERE ticket = $1", ticket);
        if (rows.empty()) return std::nullopt;
        return std::make_pair(std::string(rows[0][0].c_str()), FromStoredTime(rows[0][1].as<int64_t>()));
    });
}

void PostgresBackendStore::DeleteSession(const std::string& ticket) {
    Run([&](pqxx::work& tx) {
        tx.exec_params("DELETE FROM sessions WHERE ticket = $1", ticket);
        tx.commit();
    });
}

// Applies writes, removes and the version bump as one unit, so a reader sees either all of them or
// none. Removes run last: a key present in both lists ends up deleted. The version rises by one
// per call, not per key: three writes at version 4 return 5.
int PostgresBackendStore::UpdateUserData(const std::string& playerId, const std::map<std::string, RecordWrite>& writes,
                                         const std::vector<std::string>& removes, Engine::DateTime now) {
    return Run([&](pqxx::work& tx) {
        for (const auto& [key, write] : writes) {
            tx.exec_params("INSERT INTO user_data (player_id, key, value, permission, last_updated) "
                           "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, key) DO UPDATE SET "
                           "value = excluded.value, permission = excluded.permission, "
                           "last_updated = excluded.last_updated",
                           playerId, key, write.Value, static_cast<int>(write.Permission), ToStoredTime(now));
        }
        for (const auto& key : removes) {
            tx.exec_params("DELETE FROM user_data WHERE player_id = $1 AND key = $2", playerId, key);
        }
        // RETURNING gives the number this very update produced; a separate SELECT after the commit
        // could see another server's later bump. No row comes back for an unknown player, and the
        // method then returns 0.
        pqxx::result version = tx.exec_params(
            "UPDATE players SET data_version = data_version + 1 WHERE player_id = $1 RETURNING data_version", playerId);
        tx.commit();
        return version.empty() ? 0 : version[0][0].as<int>();
    });
}

std::map<std::string, UserDataRecord> PostgresBackendStore::GetUserData(const std::string& playerId,
                                                                        const std::vector<std::string>& keys,
                                                                        bool publicOnly) {
    return Run([&](pqxx::work& tx) {
        // With publicOnly false, $2 is 0 and the first half of the OR lets every row through; with
        // true, only rows of permission 1 remain.
        pqxx::result rows = tx.exec_params("SELECT key, value, permission, last_updated FROM user_data "
                                           "WHERE player_id = $1 AND ($2 = 0 OR permission = 1) ORDER BY key",
                                           playerId, publicOnly ? 1 : 0);
        std::map<std::string, UserDataRecord> records;
        for (const auto& row : rows) {
            std::string key = row[0].c_str();
            // The keys are filtered here and not in SQL, so all of the player's visible rows are
            // fetched even for one key.
            if (!Wanted(keys, key)) continue;
            records[key] = {row[1].c_str(), FromStoredTime(row[3].as<int64_t>()),
                            row[2].as<int>() == 1 ? UserDataPermission::Public : UserDataPermission::Private};
        }
        return records;
    });
}

std::map<std::string, std::string> PostgresBackendStore::GetTitleData(const std::vector<std::string>& keys) {
    return Run([&](pqxx::work& tx) {
        std::map<std::string, std::string> data;
        for (const auto& row : tx.exec("SELECT key, value FROM title_data ORDER BY key")) {
            std::string key = row[0].c_str();
            if (Wanted(keys, key)) data[key] = row[1].c_str();
        }
        return data;
    });
}

void PostgresBackendStore::SetTitleData(const std::string& key, const std::string& value) {
    Run([&](pqxx::work& tx) {
        tx.exec_params("INSERT INTO title_data (key, value) VALUES ($1, $2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       key, value);
        tx.commit();
    });
}

// All the values are stored in one transaction. The version starts at 1 and rises with each write,
// even when the value stays equal: storing 10 twice leaves value 10 at version 2.
void PostgresBackendStore::UpdateStatistics(const std::string& playerId, const std::map<std::string, int>& values) {
    Run([&](pqxx::work& tx) {
        for (const auto& [name, value] : values) {
            tx.exec_params("INSERT INTO statistics (player_id, name, value, version) VALUES ($1, $2, $3, 1) "
                           "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value, "
                           "version = statistics.version + 1",
                           playerId, name, value);
        }
        tx.commit();
    });
}

std::vector<StatisticValue> PostgresBackendStore::GetStatistics(const std::string& playerId) {
    return Run([&](pqxx::work& tx) {
        std::vector<StatisticValue> values;
        for (const auto& row : tx.exec_params(
                 "SELECT name, value, version FROM statistics WHERE player_id = $1 ORDER BY name", playerId)) {
            values.push_back({row[0].c_str(), row[1].as<int>(), row[2].as<unsigned>()});
        }
        return values;
    });
}

// Equal values are ordered by player id, so the order is total and pages do not overlap while the
// data stands still. The join leaves out statistics whose player has no row in players.
std::vector<PlayerLeaderboardEntry> PostgresBackendStore::GetLeaderboard(const std::string& statistic, int start,
                                                                         int count) {
    return Run([&](pqxx::work& tx) {
        std::vector<PlayerLeaderboardEntry> rows;
        for (const auto& row : tx.exec_params("SELECT s.player_id, p.display_name, s.value FROM statistics s "
                                              "JOIN players p ON p.player_id = s.player_id WHERE s.name = $1 "
                                              "ORDER BY s.value DESC, s.player_id LIMIT $2 OFFSET $3",
                                              statistic, count, start)) {
            // Positions count from 0 and include the offset: with start 10, the first row gets 10
            // + 0 and the second 10 + 1.
            rows.push_back({row[0].c_str(), row[1].c_str(), row[2].as<int>(), start + static_cast<int>(rows.size())});
        }
        return rows;
    });
}

// Counts the rows that stand before this player under the leaderboard's order, so the result is
// zero-based. With a at 50, b at 40 and c at 40, c gets 2, because a is higher and b wins the tie
// by id. A player without this statistic gives nullopt.
std::optional<int> PostgresBackendStore::GetPosition(const std::string& statistic, const std::string& playerId) {
    return Run([&](pqxx::work& tx) -> std::optional<int> {
        pqxx::result rows = tx.exec_params(
            "SELECT (SELECT COUNT(*) FROM statistics o WHERE o.name = s.name AND "
            "(o.value > s.value OR (o.value = s.value AND o.player_id < s.player_id))) "
            "FROM statistics s WHERE s.name = $1 AND s.player_id = $2",
            statistic, playerId);
        if (rows.empty()) return std::nullopt;
        return rows[0][0].as<int>();
    });
}

void PostgresBackendStore::WriteEvent(const std::string& playerId, const std::string& name, const std::string& body,
                                      Engine::DateTime timestamp) {
    Run([&](pqxx::work& tx) {
        tx.exec_params("INSERT INTO events (player_id, name, body, timestamp) VALUES ($1, $2, $3, $4)", playerId, name,
                       body, ToStoredTime(timestamp));
        tx.commit();
    });
}

int PostgresBackendStore::CountEvents(const std::string& playerId) {
    return Run([&](pqxx::work& tx) {
        // COUNT returns a row even when nothing matches, so [0][0] exists for a player without
        // events.
        return tx.exec_params("SELECT COUNT(*) FROM events WHERE player_id = $1", playerId)[0][0].as<int>();
    });
}

// Adds delta only if the result stays within 0 and INT_MAX, and returns the new balance. With 100
// in the account, -150 would give -50, so no row is updated and the answer is nullopt.
std::optional<int> PostgresBackendStore::AdjustCurrency(const std::string& playerId, const std::string& code,
                                                        int delta) {
    return Run([&](pqxx::work& tx) -> std::optional<int> {
        // Makes sure there is a row for the UPDATE to act on, starting from 0. A refused change
        // rolls this row back too.
        tx.exec_params("INSERT INTO currency (player_id, code, balance) VALUES ($1, $2, 0) ON CONFLICT DO NOTHING",
                       playerId, code);
        // Check and change are one statement, so two servers spending at once cannot both pass on
        // the same old balance. The BIGINT cast keeps the checked sum from overflowing INTEGER.
        pqxx::result rows = tx.exec_params(
            "UPDATE currency SET balance = balance + $3 WHERE player_id = $1 AND code = $2 "
            "AND balance::BIGINT + $3 BETWEEN 0 AND $4 RETURNING balance",
            playerId, code, static_cast<int64_t>(delta), static_cast<int64_t>(INT_MAX));
        if (rows.empty()) return std::nullopt;  // the transaction is rolled back
        tx.commit();
        return rows[0][0].as<int>();
    });
}

std::map<std::string, int> PostgresBackendStore::GetCurrency(const std::string& playerId) {
    return Run([&](pqxx::work& tx) {
        std::map<std::string, int> balances;
        for (const auto& row :
             tx.exec_params("SELECT code, balance FROM currency WHERE player_id = $1 ORDER BY code", playerId)) {
            balances[row[0].c_str()] = row[1].as<int>();
        }
        return balances;
    });
}

// Recording is idempotent per player and purchase id. A repeat inserts nothing, so RETURNING
// yields no row, the result is false and the first record stays as it was.
bool PostgresBackendStore::RecordPurchase(const std::string& playerId, const PurchaseRecord& purchase) {
    return Run([&](pqxx::work& tx) {
        pqxx::result rows = tx.exec_params(
            "INSERT INTO purchases (player_id, purchase_id, product_id, price_cents, purchased) "
            "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, purchase_id) DO NOTHING RETURNING seq",
            playerId, purchase.PurchaseId, purchase.ProductId, purchase.PriceCents, ToStoredTime(purchase.Purchased));
        tx.commit();
        return !rows.empty();
    });
}

std::vector<PurchaseRecord> PostgresBackendStore::GetPurchases(const std::string& playerId) {
    return Run([&](pqxx::work& tx) {
        std::vector<PurchaseRecord> purchases;
        // Ordered by seq, the order of recording, which can differ from the purchase times.
        for (const auto& row : tx.exec_params("SELECT purchase_id, product_id, price_cents, purchased FROM purchases "
                                              "WHERE player_id = $1 ORDER BY seq",
                                              playerId)) {
            purchases.push_back({row[0].c_str(), row[1].c_str(), row[2].as<int>(), FromStoredTime(row[3].as<int64_t>())});
        }
        return purchases;
    });
}

}  // namespace Platform::Backend
