/*
 * Declares a BackendStore whose calls may come from several threads at once. The public methods
 * hold no state between calls; they meet only in the pool, made of _idle, _mutex and _available. A
 * call takes a slot out of _idle, works on it without the mutex and puts it back. libpqxx stays
 * out of this header: Pooled and Lease are only named here, and Run is defined beside its callers.
 */
#pragma once
// PostgresBackendStore: the store in a PostgreSQL database (libpqxx), shared by any number of service
// processes. Each method is one transaction; counters and balances change in single statements, so two
// servers never lose each other's writes. A small pool of connections serves concurrent calls.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/BackendStore.h"

namespace Platform::Backend {

class PostgresBackendStore : public BackendStore {
public:
    // Also the number of calls that can be in the database at once; further ones wait for a slot.
    static constexpr int DEFAULT_POOL_SIZE = 8;

    // Connects with a "postgresql://" URL and creates the tables when missing. Throws StoreError.
    explicit PostgresBackendStore(const std::string& url, int poolSize = DEFAULT_POOL_SIZE);
    // Defined in the .cpp, since destroying _idle needs the complete Pooled type.
    ~PostgresBackendStore() override;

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
    std::optional<int> GetPosition(const std::string& statistic, const std::string& playerId) override;
    void WriteEvent(const std::string& playerId, const std::string& name, const std::string& body,
                    Engine::DateTime timestamp) override;
    int CountEvents(const std::string& playerId) override;
    // Nullopt means the change was refused and the balance is as before.
    std::optional<int> AdjustCurrency(const std::string& playerId, const std::string& code, int delta) override;
    std::map<std::string, int> GetCurrency(const std::string& playerId) override;
    // False means this player already has that purchase id.
    bool RecordPurchase(const std::string& playerId, const PurchaseRecord& purchase) override;
    std::vector<PurchaseRecord> GetPurchases(const std::string& playerId) override;

private:
    struct Pooled;  // one database connection
    // Nested, so that it can reach the private pool members.
    class Lease;
    // The return type is deduced, so the definition must come before the first use in the .cpp.
    template <typename F>
    auto Run(F&& work);
    std::optional<StoredPlayer> FindPlayerBy(const char* column, const std::string& value);

    // Kept for reconnecting after a connection is lost.
    std::string _url;
    // An entry may be null: a slot whose connection was dropped and is remade by the next lease.
    std::vector<std::unique_ptr<Pooled>> _idle;
    // Guards _idle only and is not held during queries.
    std::mutex _mutex;
    std::condition_variable _available;
};

}  // namespace Platform::Backend
