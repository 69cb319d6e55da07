#pragma once
// BackendStore: where the service keeps players, sessions, records, statistics, events, currency and title
// data. Every method is one transaction; implementations are safe to call from several threads at once.
// Failures of the database itself are thrown as StoreError.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One account as stored. The password is kept only as its argon2id hash.
struct StoredPlayer {
    std::string PlayerId;
    std::string CustomId;
    std::string Email;
    std::string PasswordHash;
    std::string DisplayName;
    Engine::DateTime Created{};
};

// A write of one record: a value with its permission.
struct RecordWrite {
    std::string Value;
    UserDataPermission Permission = UserDataPermission::Private;
};

class BackendStore {
public:
    virtual ~BackendStore() = default;

    // Inserts a new player. False (nothing stored) when the custom id or the e-mail is taken.
    virtual bool CreatePlayer(const StoredPlayer& player) = 0;
    virtual std::optional<StoredPlayer> FindPlayer(const std::string& playerId) = 0;
    virtual std::optional<StoredPlayer> FindPlayerByCustomId(const std::string& customId) = 0;
    virtual std::optional<StoredPlayer> FindPlayerByEmail(const std::string& email) = 0;
    virtual void SetDisplayName(const std::string& playerId, const std::string& displayName) = 0;
    virtual std::vector<std::string> PlayerIds() = 0;

    virtual void CreateSession(const std::string& ticket, const std::string& playerId, Engine::DateTime expires) = 0;
    // The session's player and expiry time.
    virtual std::optional<std::pair<std::string, Engine::DateTime>> FindSession(const std::string& ticket) = 0;
    virtual void DeleteSession(const std::string& ticket) = 0;

    // Writes and removes records together; returns the player's new data version.
    virtual int UpdateUserData(const std::string& playerId, const std::map<std::string, RecordWrite>& writes,
                               const std::vector<std::string>& removes, Engine::DateTime now) = 0;
    // The player's records: the given keys (all when empty), Public ones only when `publicOnly`.
    virtual std::map<std::string, UserDataRecord> GetUserData(const std::string& playerId,
                                                              const std::vector<std::string>& keys,
                                                              bool publicOnly) = 0;

    virtual std::map<std::string, std::string> GetTitleData(const std::vector<std::string>& keys) = 0;
    virtual void SetTitleData(const std::string& key, const std::string& value) = 0;

    // Sets each statistic and raises its version by one.
    virtual void UpdateStatistics(const std::string& playerId, const std::map<std::string, int>& values) = 0;
    virtual std::vector<StatisticValue> GetStatistics(const std::string& playerId) = 0;
    // Rows ordered by value, highest first (ties: earliest player id first); positions 0-based.
    virtual std::vector<PlayerLeaderboardEntry> GetLeaderboard(const std::string& statistic, int start, int count) = 0;
    // The player's 0-based position on the statistic's board, nothing when the player has no value.
    virtual std::optional<int> GetPosition(const std::string& statistic, const std::string& playerId) = 0;

    virtual void WriteEvent(const std::string& playerId, const std::string& name, const std::string& body,
                            Engine::DateTime timestamp) = 0;
    virtual int CountEvents(const std::string& playerId) = 0;

    // Adds `delta` to the balance in one step. Nothing changes (nothing returned) when it would go below 0.
    virtual std::optional<int> AdjustCurrency(const std::string& playerId, const std::string& code, int delta) = 0;
    virtual std::map<std::string, int> GetCurrency(const std::string& playerId) = 0;

    // Stores the purchase with the given time. False (nothing changed) when the player already has a purchase
    // of that id.
    virtual bool RecordPurchase(const std::string& playerId, const PurchaseRecord& purchase) = 0;
    // The player's purchases, oldest first.
    virtual std::vector<PurchaseRecord> GetPurchases(const std::string& playerId) = 0;
};

// Opens a store from its URL: "sqlite:PATH" or "postgresql://...". Throws StoreError when it cannot.
std::unique_ptr<BackendStore> OpenBackendStore(const std::string& url);

}  // namespace Platform::Backend
