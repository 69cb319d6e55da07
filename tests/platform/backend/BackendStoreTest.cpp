// The store contract, run against SQLite and PostgreSQL (skipped with a message where no PostgreSQL server
// can be started), and two vantor-backend processes sharing one PostgreSQL database.
#include <gtest/gtest.h>

#include <atomic>
#include <httplib.h>

#include <thread>

#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/PostgresBackendStore.h"
#include "tests/platform/backend/BackendProcesses.h"

using namespace Platform::Backend;
using BackendTest::PumpUntil;

namespace {

enum class Kind { Sqlite, Postgres };

// The tests see just the BackendStore interface, so both databases have to meet the same
// expectations. A new fixture, and with it an empty store, is made for each test.
class BackendStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Sqlite) {
            _store = std::make_unique<SqliteBackendStore>(_dir.Path() / "store.sqlite");
            return;
        }
        auto& server = BackendTest::PostgresServer::Shared();
        // Skipping in SetUp keeps the test body from running, so the tests never meet the null
        // _store. The run shows them as skipped, with the reason.
        if (server.Url().empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << server.Problem();
        // The name is the same for each test, and NewDatabase drops the old database first. That
        // works because the previous fixture has closed its store by then: PostgreSQL does not
        // drop a database that still has connections.
        std::string url = server.NewDatabase("store_contract");
        ASSERT_FALSE(url.empty());
        _store = std::make_unique<PostgresBackendStore>(url, 4);
    }

    // The display name is built from the id, which the leaderboard test uses: P1 must appear there
    // as "Name P1".
    StoredPlayer Player(const std::string& id, const std::string& customId, const std::string& email = {}) {
        return {id, customId, email, "", "Name " + id, *Engine::Json::ParseDate("2026-01-01T00:00:00Z")};
    }

    // Declared before _store, so the store is destroyed first and the SQLite file is closed before
    // its folder goes.
    BackendTest::TempDir _dir;
    std::unique_ptr<BackendStore> _store;
};

TEST_P(BackendStoreTest, PlayersAreUniqueByCustomIdAndEmail) {
    EXPECT_TRUE(_store->CreatePlayer(Player("P1", "device-1")));
    EXPECT_TRUE(_store->CreatePlayer(Player("P2", "", "a@example.com")));
    // An empty custom id means "none" and does not count as a duplicate. P4 and P5 below repeat a
    // real custom id and a real address, are refused, and leave no row, so three players remain.
    EXPECT_TRUE(_store->CreatePlayer(Player("P3", "", "b@example.com")));  // two accounts without custom id
    EXPECT_FALSE(_store->CreatePlayer(Player("P4", "device-1")));
    EXPECT_FALSE(_store->CreatePlayer(Player("P5", "", "a@example.com")));
    EXPECT_EQ(_store->FindPlayerByCustomId("device-1")->PlayerId, "P1");
    EXPECT_EQ(_store->FindPlayerByEmail("a@example.com")->PlayerId, "P2");
    EXPECT_FALSE(_store->FindPlayer("P4"));
    EXPECT_EQ(_store->PlayerIds().size(), 3u);
}

TEST_P(BackendStoreTest, RecordsKeepTheirPermissionAndTimeAndChangeTogether) {
    ASSERT_TRUE(_store->CreatePlayer(Player("P1", "d1")));
    // The fraction of a second is deliberate input: the time read back must equal this one
    // exactly.
    auto t1 = *Engine::Json::ParseDate("2026-02-01T08:00:00.1234567Z");
    EXPECT_EQ(_store->UpdateUserData("P1", {{"A", {"1", UserDataPermission::Public}}, {"B", {"2", UserDataPermission::Private}}},
                                     {}, t1),
              1);
    // One call adds C and removes A. The result counts calls, not keys: the first call wrote two
    // records and gave 1, this one gives 2. B and C are left.
    EXPECT_EQ(_store->UpdateUserData("P1", {{"C", {"3", UserDataPermission::Public}}}, {"A"}, t1), 2);
    auto all = _store->GetUserData("P1", {}, false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("B").LastUpdated, t1);
    EXPECT_EQ(all.at("B").Permission, UserDataPermission::Private);
    // The last argument asks for Public records alone, so B is dropped although it is named.
    auto publicOnes = _store->GetUserData("P1", {"B", "C"}, true);
    ASSERT_EQ(publicOnes.size(), 1u);
    EXPECT_EQ(publicOnes.at("C").Value, "3");
}

TEST_P(BackendStoreTest, StatisticsCurrencyAndSessions) {
    for (auto id : {"P1", "P2", "P3"}) ASSERT_TRUE(_store->CreatePlayer(Player(id, std::string("d") + id)));
    _store->UpdateStatistics("P1", {{"S", 10}});
    _store->UpdateStatistics("P2", {{"S", 30}});
    _store->UpdateStatistics("P3", {{"S", 10}});
    // The board is now P2 with 30, P3 with 20, P1 with 10. Starting at 1 with room for five gives
    // P3 and P1, and their positions count from the top of the whole board.
    _store->UpdateStatistics("P3", {{"S", 20}});
    EXPECT_EQ(_store->GetStatistics("P3").at(0).Version, 2u);
    auto board = _store->GetLeaderboard("S", 1, 5);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].PlayFabId, "P3");
    EXPECT_EQ(board[0].Position, 1);
    EXPECT_EQ(board[1].DisplayName, "Name P1");
    EXPECT_EQ(_store->GetPosition("S", "P1"), 2);
    EXPECT_FALSE(_store->GetPosition("other", "P1"));

    EXPECT_EQ(_store->AdjustCurrency("P1", "GD", 5), 5);
    // 5 - 6 would be below zero, so the answer is an empty optional and the balance stays 5. Going
    // down to exactly 0 is allowed, and that 0 is a value, not a failure.
    EXPECT_FALSE(_store->AdjustCurrency("P1", "GD", -6));
    EXPECT_EQ(_store->AdjustCurrency("P1", "GD", -5), 0);
    EXPECT_FALSE(_store->AdjustCurrency("P1", "GD", -1));
    EXPECT_EQ(_store->GetCurrency("P1").at("GD"), 0);

    auto expires = *Engine::Json::ParseDate("2026-02-02T00:00:00Z");
    _store->CreateSession("T1", "P1", expires);
    // A session answers with its player and its expiry time, both unchanged; after the deletion
    // the lookup is empty.
    EXPECT_EQ(_store->FindSession("T1")->first, "P1");
    EXPECT_EQ(_store->FindSession("T1")->second, expires);
    _store->DeleteSession("T1");
    EXPECT_FALSE(_store->FindSession("T1"));
}

TEST_P(BackendStoreTest, PurchasesAreKeptOncePerPlayerInOrder) {
    auto t0 = *Engine::Json::ParseDate("2026-03-01T10:00:00Z");
    auto t1 = *Engine::Json::ParseDate("2026-03-01T11:00:00Z");
    // B is recorded before A on purpose: a store that sorted by purchase id would return A first
    // and fail. No players are created here, so the store must accept purchases without looking
    // the player up.
    EXPECT_TRUE(_store->RecordPurchase("P1", {"B", "pack_big", 999, t0}));
    EXPECT_TRUE(_store->RecordPurchase("P1", {"A", "gems", 199, t1}));
    // The repeated id is refused and does not update the first row, which keeps pack_big, 999 and
    // its own time. P2 may use the same id.
    EXPECT_FALSE(_store->RecordPurchase("P1", {"B", "changed", 1, t1}));
    EXPECT_TRUE(_store->RecordPurchase("P2", {"B", "gems", 199, t1}));
    auto purchases = _store->GetPurchases("P1");
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0].PurchaseId, "B");
    EXPECT_EQ(purchases[0].ProductId, "pack_big");
    EXPECT_EQ(purchases[0].PriceCents, 999);
    EXPECT_EQ(purchases[0].Purchased, t0);
    EXPECT_EQ(purchases[1].PurchaseId, "A");
    EXPECT_TRUE(_store->GetPurchases("P3").empty());
}

INSTANTIATE_TEST_SUITE_P(BothStores, BackendStoreTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) { return info.param == Kind::Sqlite ? "Sqlite" : "Postgres"; });

// A shorter form of the client suite's wait: an error and a timeout both give an empty optional,
// so callers learn that a call failed but not why.
template <typename T, typename Start>
std::optional<T> AwaitValue(Start start) {
    std::optional<T> value;
    bool failed = false;
    start([&](const T& v) { value = v; }, [&](const BackendError&) { failed = true; });
    PumpUntil([&] { return value || failed; });
    return value;
}

// The login result is not checked here. A failed login still returns a client, and the test
// notices it at its next check or call.
std::unique_ptr<HttpBackendClient> LoginThrough(const BackendTest::BackendProcess& server, const std::string& customId) {
    auto client = std::make_unique<HttpBackendClient>(server.Address());
    AwaitValue<LoginResult>([&](auto ok, auto fail) { client->LoginWithCustomID({customId, true, {}}, ok, fail); });
    return client;
}

TEST(BackendTwoServers, ShareOnePostgresDatabaseWithoutLosingWrites) {
    auto& postgres = BackendTest::PostgresServer::Shared();
    if (postgres.Url().empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << postgres.Problem();
    std::string url = postgres.NewDatabase("two_servers");
    ASSERT_FALSE(url.empty());
    BackendTest::BackendProcess first(url);
    BackendTest::BackendProcess second(url);
    ASSERT_NE(first.Port(), 0);
    ASSERT_NE(second.Port(), 0);

    // Written through one server, read through the other.
    auto writer = LoginThrough(first, "shared-player");
    ASSERT_TRUE(writer->IsClientLoggedIn());
    ASSERT_TRUE(AwaitValue<int>([&](auto ok, auto fail) {
        writer->UpdateUserData({{{"GOLD", "42"}}, {}, UserDataPermission::Public}, ok, fail);
    }));
    // The second server has never seen this player, so the equal player id shows that it found the
    // account through the shared database and did not make another.
    auto reader = LoginThrough(second, "shared-player");
    ASSERT_EQ(reader->PlayerId(), writer->PlayerId());
    auto read = AwaitValue<std::map<std::string, UserDataRecord>>([&](auto ok, auto fail) { reader->GetUserData({}, ok, fail); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("GOLD").Value, "42");

    // Clients of both servers raise one balance and one statistic at once: every change counts.
    constexpr int THREADS = 8;
    // 8 threads with 15 rounds each make 120 currency changes and 120 statistic writes, four
    // threads on each server.
    constexpr int CALLS = 15;
    std::string ticketOwner = writer->PlayerId();
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own blocking connection, so no thread depends on the pumping
            // that AwaitValue does. Even threads use the first server and odd ones the second.
            httplib::Client http("127.0.0.1", t % 2 ? second.Port() : first.Port());
            auto login = http.Post("/Client/LoginWithCustomID", R"({"CustomId":"shared-player"})", "application/json");
            // Counts the failure and leaves the thread in one statement; the threads report
            // through the atomic counter, which the test checks after joining them.
            if (!login || login->status != 200) return void(++failures);
            std::string ticket = Engine::Json::Value::parse(login->body)["data"]["SessionTicket"];
            httplib::Headers auth = {{"X-Authorization", ticket}};
            for (int i = 0; i < CALLS; ++i) {
                auto add = http.Post("/Client/AddUserVirtualCurrency", auth, R"({"VirtualCurrency":"GD","Amount":1})",
                                     "application/json");
                // The values differ from round to round and the threads overlap, so the final
                // value is not predictable. The test therefore checks Version, which must have
                // counted all 120 writes.
                auto stat = http.Post("/Client/UpdatePlayerStatistics", auth,
                                      R"({"Statistics":[{"StatisticName":"TOTAL_GOLD","Value":)" + std::to_string(i) + "}]}",
                                      "application/json");
                if (!add || add->status != 200 || !stat || stat->status != 200) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    // Reads the database without going through either server, so an answer cached in one of them
    // could not hide a lost write.
    PostgresBackendStore direct(url, 1);
    EXPECT_EQ(direct.GetCurrency(ticketOwner).at("GD"), THREADS * CALLS);
    EXPECT_EQ(direct.GetStatistics(ticketOwner).at(0).Version, static_cast<unsigned>(THREADS * CALLS));

    // Stop returns the exit code, or -1 when a signal killed the process, so 0 means that the
    // server handled SIGTERM and exited by itself.
    EXPECT_EQ(first.Stop(), 0);  // SIGTERM ends the server cleanly
    EXPECT_EQ(second.Stop(), 0);
}

TEST(BackendProcess, StopsCleanlyOnSigtermAndKeepsWhatItStored) {
    // Declared outside the block, so the folder outlives both server processes that use the file
    // in it.
    BackendTest::TempDir dir;
    std::string store = "sqlite:" + (dir.Path() / "server.sqlite").string();
    {
        BackendTest::BackendProcess server(store);
        ASSERT_NE(server.Port(), 0);
        auto client = LoginThrough(server, "kept");
        ASSERT_TRUE(AwaitValue<int>([&](auto ok, auto fail) { client->UpdateUserData({{{"A", "1"}}, {}, {}}, ok, fail); }));
        // The first process must be gone before the next one opens the same file. Stop waits for
        // its end, so nothing overlaps.
        EXPECT_EQ(server.Stop(), 0);
    }
    BackendTest::BackendProcess again(store);
    // If the account had been lost, this login would make a new one without records, and the
    // lookup of A at the end would fail.
    auto client = LoginThrough(again, "kept");
    auto read = AwaitValue<std::map<std::string, UserDataRecord>>([&](auto ok, auto fail) { client->GetUserData({}, ok, fail); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("A").Value, "1");
}

}  // namespace
