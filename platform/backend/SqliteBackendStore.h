/*
 * Declares a backend store for players, sessions, user data, title data, statistics, events,
 * currency and purchases. Callers can work through the BackendStore interface and exchange plain
 * values, with no SQLite type in a public signature. The constructor takes the database file, and
 * the methods share its connection through _db, with _mutex as the lock they have in common.
 */
#pragma once
// SqliteBackendStore: the store in one SQLite file (WAL, synchronous FULL). One connection behind a mutex;
// every method runs in one transaction.
#include <filesystem>
#include <mutex>

#include "platform/backend/BackendStore.h"

// A forward declaration is enough because the class only holds a pointer, so users of this header
// need no SQLite header.
struct sqlite3;

namespace Platform::Backend {

class SqliteBackendStore : public BackendStore {
public:
    // Opens or creates the file (its folder too); an empty path keeps the store in memory. Throws StoreError.
    explicit SqliteBackendStore(const std::filesystem::path& file);
    ~SqliteBackendStore() override;
    // A copy would share the raw connection pointer but have a mutex of its own, so the two
    // objects could not keep their calls apart.
    SqliteBackendStore(const SqliteBackendStore&) = delete;
    SqliteBackendStore& operator=(const SqliteBackendStore&) = delete;

    bool CreatePlayer(const StoredPlayer& player) override;
    std::optional<StoredPlayer> FindPlayer(const std::string& playerId) override;
    std::optional<StoredPlayer> FindPlayerByCustomId(const std::string& customId) override;
    std::optional<StoredPlayer> FindPlayerByEmail(const std::string& email) override;
    void SetDisplayName(const std::string& playerId, const std::string& displayName) override;
    std::vector<std::string> PlayerIds() override;
    void CreateSession(const std::string& ticket, const std::string& playerId, Engine::DateTime expires) override;
    std::optional<std::pair<std::string, Engine::DateTime>> FindSession(const std::string& ticket) override;
    void DeleteSession(const std::string& ticket) override;
    int UpdateUserData(const std::string& playerId, const std::map<std::string, RecordWrite>& writes,
                       const std::vector<std::string>& removes, Engine::DateTime now) override;
    std::map<std::string, UserDataRecord> GetUserData(const std::string& playerId, const std::vector<std::string>& keys,
                                                      bool publicOnly) override;
    std::map<std::string, std::string> GetTitleData(const std::vector<std::string>& keys) override;
    void SetTitleData(const std::string& key, const std::string& value) override;
    void UpdateStatistics(const std::string& playerId, const std::map<std::string, int>& values) override;
    std::vector<StatisticValue> GetStatistics(const std::string& playerId) override;
    std::vector<PlayerLeaderboardEntry> GetLeaderboard(const std::string& statistic, int start, int count) override;
    // The optional keeps "no position" distinct from position 0.
    std::optional<int> GetPosition(const std::string& statistic, const std::string& playerId) override;
    void WriteEvent(const std::string& playerId, const std::string& name, const std::string& body,
                    Engine::DateTime timestamp) override;
    int CountEvents(const std::string& playerId) override;
    std::optional<int> AdjustCurrency(const std::string& playerId, const std::string& code, int delta) override;
    std::map<std::string, int> GetCurrency(const std::string& playerId) override;
    bool RecordPurchase(const std::string& playerId, const PurchaseRecord& purchase) override;
    std::vector<PurchaseRecord> GetPurchases(const std::string& playerId) override;

private:
    class Statement;
    class Transaction;
    void Exec(const char* sql);
    // SQL parameters can stand for values but not for column names, so `column` must be a fixed
    // name from the code, never caller input.
    std::optional<StoredPlayer> FindPlayerBy(const char* column, const std::string& value);

    // A destructor does not run when its constructor throws, so a constructor that fails after
    // opening has to close the connection itself.
    sqlite3* _db = nullptr;
    // Not recursive: a method that holds it deadlocks if it calls another method that locks it.
    std::mutex _mutex;
};

}  // namespace Platform::Backend
