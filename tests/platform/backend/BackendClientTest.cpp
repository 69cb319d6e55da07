// The client-side suite, run against the embedded backend and against a real vantor-backend server on
// 127.0.0.1: what a player may read and write, the checks on every call, and the scripted faults.
#include <gtest/gtest.h>

#include "platform/backend/BackendServer.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/HttpBackendClient.h"
#include "tests/platform/backend/BackendTestSupport.h"

using namespace Platform::Backend;
using BackendTest::PumpUntil;

namespace {

// Value or Error is filled by the callback that ran. Both stay empty when the wait gave up, so
// tests assert on the side they expect and don't assume the other one is set.
template <typename T>
struct Outcome {
    std::optional<T> Value;
    std::optional<BackendError> Error;
};

// Starts a call with success and error callbacks and waits for one of them.
template <typename T, typename Start>
Outcome<T> Await(Start start) {
    // Both callbacks capture this local by reference, so the function waits below before it
    // returns. The success callback copies the value, so the result does not depend on how long
    // the caller keeps its own.
    Outcome<T> outcome;
    start([&](const T& value) { outcome.Value = value; }, [&](const BackendError& error) { outcome.Error = error; });
    // EXPECT, not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function that returns an Outcome. A timeout is reported here and the caller gets an empty
    // outcome.
    EXPECT_TRUE(PumpUntil([&] { return outcome.Value || outcome.Error; })) << "the call never answered";
    return outcome;
}

// For calls whose success carries nothing.
template <typename Start>
Outcome<bool> AwaitDone(Start start) {
    // Wraps the argument-free success callback so that it delivers true, which lets these calls
    // share Await. The bool here just means "succeeded"; in a call that answers with a bool of its
    // own, such as RecordPurchase, Value can hold false.
    return Await<bool>([&](auto onValue, auto onError) { start([onValue] { onValue(true); }, onError); });
}

// The test parameter. It decides how NewClient reaches the service; the expectations in the tests
// are the same for both, except where a test asks for GetParam itself.
enum class Transport { Embedded, Http };

// gtest builds a new fixture for each test, so accounts and records never carry over between
// tests. All clients of one test share one service, which is what lets a test write as one player
// and look as another, or change the clock and faults under a client.
class BackendClientTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        // The queue is shared by the whole program. A callback left over from an earlier test
        // would write into locals of a function that has already returned.
        Engine::MainThreadQueue::Clear();
        BackendLimits limits = BackendLimits::ForTests();
        _service = BackendTest::MakeService({}, limits);
        if (GetParam() == Transport::Http) {
            _server = std::make_unique<BackendServer>(_service, 4);
            // Port 0 lets the system choose a free port, so parallel runs do not collide.
            // NewClient asks the server for the port it got, which is why the server must be
            // started before the first client is made.
            ASSERT_TRUE(_server->Start("127.0.0.1", 0));
        }
    }
    void TearDown() override {
        // Clients go first, while the server they talk to is still running; then the server stops.
        // The queue is cleared last, so that answers queued during the shutdown are dropped too.
        _clients.clear();
        if (_server) _server->Stop();
        Engine::MainThreadQueue::Clear();
    }

    BackendClient& NewClient() {
        // Both branches add to the same list, so a test can hold several clients at once and treat
        // them alike through BackendClient.
        if (GetParam() == Transport::Http) {
            _clients.push_back(std::make_unique<HttpBackendClient>("http://127.0.0.1:" + std::to_string(_server->Port())));
        } else {
            _clients.push_back(std::make_unique<EmbeddedBackend>(_service));
        }
        // The reference stays valid when later calls grow the vector: a growing vector moves the
        // unique_ptrs, not the clients they own. The clients live until TearDown.
        return *_clients.back();
    }

    // A client logged in with a custom id (the account made on first use).
    BackendClient& LoggedIn(const std::string& customId) {
        // Calling this twice with one id gives two clients on the same account, each with its own
        // login; CallsNeedALiveTicket relies on that.
        BackendClient& client = NewClient();
        auto login = Await<LoginResult>([&](auto ok, auto fail) {
            client.LoginWithCustomID({customId, true, {}}, ok, fail);
        });
        // A failed login is recorded but the client is still returned, so the test goes on and its
        // later calls fail as well. The message falls back to an empty text because a timeout
        // leaves no Error to read.
        EXPECT_TRUE(login.Value) << (login.Error ? login.Error->ErrorMessage : "");
        return client;
    }

    // Passing std::nullopt as the permission sends a write without one. The default is Public, so
    // tests that need a Private record say so.
    Outcome<int> Write(BackendClient& client, std::map<std::string, std::string> data,
                       std::optional<UserDataPermission> permission = UserDataPermission::Public) {
        // The data is moved out inside the lambda, which works because Await calls its start
        // function once.
        return Await<int>([&](auto ok, auto fail) { client.UpdateUserData({std::move(data), {}, permission}, ok, fail); });
    }

    // Reads the store directly, past the client and its checks. The empty key list means all keys,
    // and false includes Private records, so a test sees exactly what was stored.
    std::map<std::string, UserDataRecord> Stored(const BackendClient& client) {
        return _service->Store().GetUserData(client.PlayerId(), {}, false);
    }

    // Gives tests the operator's side of the service: its store, clock, limits and fault switches,
    // none of which go through a client.
    BackendService& Service() { return *_service; }

private:
    // Shared ownership: the server and the embedded clients are handed the same service, and the
    // tests keep reaching into it through Service().
    std::shared_ptr<BackendService> _service;
    std::unique_ptr<BackendServer> _server;
    std::vector<std::unique_ptr<BackendClient>> _clients;
};

TEST_P(BackendClientTest, CustomIdLoginMakesTheAccountOnceAndAnswersWithTheAskedParts) {
    BackendClient& first = NewClient();
    // Two parts are asked for and two are left out. The checks below need both halves: the asked
    // parts must be present, and TitleData and AccountInfo must stay absent.
    GetPlayerCombinedInfoRequestParams wanted;
    wanted.GetUserData = true;
    wanted.GetPlayerProfile = true;
    wanted.ProfileConstraints.ShowDisplayName = true;
    auto created = Await<LoginResult>([&](auto ok, auto fail) { first.LoginWithCustomID({"device-a", true, wanted}, ok, fail); });
    ASSERT_TRUE(created.Value);
    EXPECT_TRUE(created.Value->NewlyCreated);
    EXPECT_TRUE(first.IsClientLoggedIn());
    EXPECT_EQ(first.PlayerId(), created.Value->PlayFabId);
    EXPECT_TRUE(created.Value->InfoResultPayload.UserData);
    EXPECT_TRUE(created.Value->InfoResultPayload.PlayerProfile);
    EXPECT_FALSE(created.Value->InfoResultPayload.TitleData);
    EXPECT_FALSE(created.Value->InfoResultPayload.AccountInfo);

    // A second client with the same id finds the account instead of making one. The player id is
    // the same, but each login gets a ticket of its own.
    BackendClient& again = NewClient();
    auto existing = Await<LoginResult>([&](auto ok, auto fail) { again.LoginWithCustomID({"device-a", true, {}}, ok, fail); });
    ASSERT_TRUE(existing.Value);
    EXPECT_FALSE(existing.Value->NewlyCreated);
    EXPECT_EQ(existing.Value->PlayFabId, created.Value->PlayFabId);
    EXPECT_NE(existing.Value->SessionTicket, created.Value->SessionTicket);

    // With the create flag false, an unknown id is an error and not a new account.
    auto unknown = Await<LoginResult>([&](auto ok, auto fail) { NewClient().LoginWithCustomID({"device-b", false, {}}, ok, fail); });
    ASSERT_TRUE(unknown.Error);
    EXPECT_EQ(unknown.Error->Error, "AccountNotFound");
}

TEST_P(BackendClientTest, EmailAccountsKeepOnlyAPasswordHashAndRefuseWrongLoginsAlike) {
    BackendClient& client = NewClient();
    auto registered = Await<RegisterPlayFabUserResult>([&](auto ok, auto fail) {
        client.RegisterPlayFabUser({"ann@example.com", "secret-pass", std::string("Annabel")}, ok, fail);
    });
    ASSERT_TRUE(registered.Value);
    EXPECT_TRUE(client.IsClientLoggedIn());
    // The stored row is read directly, since no client call returns the password hash.
    auto stored = Service().Store().FindPlayerByEmail("ann@example.com");
    ASSERT_TRUE(stored);
    // rfind with start position 0 can match at the very beginning only, so this is a "starts with"
    // test. The prefix is the standard marker of an encoded Argon2id hash; the next check makes
    // sure the plain password is nowhere in the text.
    EXPECT_EQ(stored->PasswordHash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(stored->PasswordHash.find("secret-pass"), std::string::npos);

    // The password differs from the first registration, so the refusal rests on the address alone.
    // The login that follows still uses the first password, which shows the refused call did not
    // overwrite it.
    auto twice = Await<RegisterPlayFabUserResult>([&](auto ok, auto fail) {
        NewClient().RegisterPlayFabUser({"ann@example.com", "other-pass", std::nullopt}, ok, fail);
    });
    ASSERT_TRUE(twice.Error);
    EXPECT_EQ(twice.Error->Error, "EmailAddressNotAvailable");

    auto good = Await<LoginResult>([&](auto ok, auto fail) {
        NewClient().LoginWithEmailAddress({"ann@example.com", "secret-pass", {}}, ok, fail);
    });
    ASSERT_TRUE(good.Value);
    EXPECT_EQ(good.Value->PlayFabId, registered.Value->PlayFabId);

    // A wrong password and an unknown address answer the same: the call reveals no accounts.
    for (auto [email, password] : {std::pair{"ann@example.com", "wrong-pass"}, std::pair{"bob@example.com", "secret-pass"}}) {
        // Plain copies of the pair's parts: before C++20 a lambda cannot capture structured
        // bindings, and the login lambda below needs both.
        const char* account = email;
        const char* secret = password;
        auto bad = Await<LoginResult>([&](auto ok, auto fail) { NewClient().LoginWithEmailAddress({account, secret, {}}, ok, fail); });
        ASSERT_TRUE(bad.Error) << email;
        EXPECT_EQ(bad.Error->Error, "InvalidEmailOrPassword");
        EXPECT_EQ(bad.Error->HttpCode, 401);
    }
}

TEST_P(BackendClientTest, OtherPlayersSeeOnlyTheRequestedPublicRecordsAndTheDisplayName) {
    // The clock is set to a fixed time so that LastUpdated can be compared for equality further
    // down.
    Service().Clock().Set(*Engine::Json::ParseDate("2026-03-01T10:00:00Z"));
    BackendClient& owner = LoggedIn("owner");
    ASSERT_TRUE(Write(owner, {{"LEVEL", "7"}, {"GOLD", "120"}}).Value);
    ASSERT_TRUE(Write(owner, {{"LAST_DEVICE_LOGIN", "\"device-1\""}}, UserDataPermission::Private).Value);
    ASSERT_TRUE(Await<std::string>([&](auto ok, auto fail) { owner.UpdateUserTitleDisplayName("Owner", ok, fail); }).Value);

    // An empty request reads the caller's own records, Private ones included: LEVEL, GOLD and
    // LAST_DEVICE_LOGIN make three.
    auto own = Await<std::map<std::string, UserDataRecord>>([&](auto ok, auto fail) { owner.GetUserData({}, ok, fail); });
    ASSERT_TRUE(own.Value);
    ASSERT_EQ(own.Value->size(), 3u);
    EXPECT_EQ(own.Value->at("LAST_DEVICE_LOGIN").Permission, UserDataPermission::Private);
    EXPECT_EQ(own.Value->at("LEVEL").LastUpdated, *Engine::Json::ParseDate("2026-03-01T10:00:00Z"));

    BackendClient& other = LoggedIn("other");
    // Naming another player's Private key is not an error. The record is left out of the answer,
    // so the caller must expect fewer records than keys asked for.
    auto seen = Await<std::map<std::string, UserDataRecord>>([&](auto ok, auto fail) {
        other.GetUserData({owner.PlayerId(), std::vector<std::string>{"LEVEL", "LAST_DEVICE_LOGIN"}}, ok, fail);
    });
    ASSERT_TRUE(seen.Value);
    ASSERT_EQ(seen.Value->size(), 1u);  // GOLD was not asked for, the device mark is Private
    EXPECT_EQ(seen.Value->at("LEVEL").Value, "7");

    // The same read without a key list is refused for another player, although it is allowed for
    // one's own records above. A caller therefore has to know the key names it wants.
    auto everything = Await<std::map<std::string, UserDataRecord>>([&](auto ok, auto fail) {
        other.GetUserData({owner.PlayerId(), std::nullopt}, ok, fail);
    });
    ASSERT_TRUE(everything.Error);
    EXPECT_EQ(everything.Error->Error, "InvalidParams");

    auto account = Await<UserAccountInfo>([&](auto ok, auto fail) { other.GetAccountInfo(owner.PlayerId(), ok, fail); });
    ASSERT_TRUE(account.Value);
    EXPECT_EQ(account.Value->TitleInfo.DisplayName, "Owner");
    EXPECT_TRUE(account.Value->PrivateInfo.Email.empty());

    // A write names no player: it always lands in the caller's own records.
    ASSERT_TRUE(Write(other, {{"LEVEL", "99"}}).Value);
    EXPECT_EQ(Stored(owner).at("LEVEL").Value, "7");
    EXPECT_EQ(Stored(other).at("LEVEL").Value, "99");
}

TEST_P(BackendClientTest, OversizeOrMalformedWritesAreRefusedWholeAndStoreNothing) {
    BackendClient& client = LoggedIn("limits");
    ASSERT_TRUE(Write(client, {{"KEEP", "1"}}).Value);

    std::map<std::string, std::string> elevenKeys;
    for (int i = 0; i < 11; ++i) elevenKeys["K" + std::to_string(i)] = "1";
    // Drops the last key in map order, which is text order: K0, K1, K10, K2 and so on up to K9. So
    // K9 goes and ten keys remain, including K10.
    std::map<std::string, std::string> tenKeys(elevenKeys.begin(), std::prev(elevenKeys.end()));
    struct Case {
        const char* Name;
        std::map<std::string, std::string> Data;
        const char* Error;  // nullptr: accepted
    };
    // The refused cases come first and the accepted one last. Eleven and ten keys sit on either
    // side of the key limit.
    const Case cases[] = {
        {"eleven keys", elevenKeys, "DataLimitExceeded"},
        {"10001 bytes", {{"BIG", std::string(10001, 'x')}}, "DataLimitExceeded"},
        {"empty key", {{"", "1"}}, "InvalidParams"},
        {"key with a line feed", {{"A\nB", "1"}}, "InvalidParams"},
        {"ten keys", tenKeys, nullptr},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so the size comparison below holds whatever earlier cases
        // stored. In the refused cases KEEP is the one record, so the size must stay 1.
        auto before = Stored(client);
        auto result = Write(client, c.Data);
        if (!c.Error) {
            EXPECT_TRUE(result.Value) << c.Name;
            continue;
        }
        ASSERT_TRUE(result.Error) << c.Name;
        EXPECT_EQ(result.Error->Error, c.Error) << c.Name;
        // A refusal must also say what was wrong in ErrorDetails, not just carry a code.
        EXPECT_FALSE(result.Error->ErrorDetails.empty()) << c.Name;
        EXPECT_EQ(Stored(client).size(), before.size()) << c.Name;
    }
    EXPECT_EQ(Stored(client).at("KEEP").Value, "1");
}

TEST_P(BackendClientTest, DisplayNamesAreThreeToTwentyFiveCharacters) {
    BackendClient& client = LoggedIn("names");
    // Lengths 2 and 3 test the lower bound, 25 and 26 the upper one. The name with a tab is 8
    // characters long, so its length is fine and it is the control character that gets it refused.
    const std::pair<std::string, bool> cases[] = {
        {"ab", false}, {"abc", true}, {std::string(25, 'n'), true}, {std::string(26, 'n'), false},
        {"Zoë", true},  // characters, not bytes
        {"tab\tname", false},
    };
    for (const auto& [name, accepted] : cases) {
        // The init-capture gives the structured binding a new name by reference, which makes it
        // usable inside the lambda without a copy.
        auto result = Await<std::string>([&, &text = name](auto ok, auto fail) { client.UpdateUserTitleDisplayName(text, ok, fail); });
        EXPECT_EQ(result.Value.has_value(), accepted) << name;
        if (!accepted && result.Error) {
            EXPECT_TRUE(result.Error->ErrorDetails.count("DisplayName")) << name;
        }
    }
    // "Zoë" was the last accepted name. The tab case came after it, so this also shows that a
    // refused name leaves the old one in place.
    EXPECT_EQ(Service().Store().FindPlayer(client.PlayerId())->DisplayName, "Zoë");
}

TEST_P(BackendClientTest, CallsNeedALiveTicket) {
    BackendClient& client = LoggedIn("tickets");
    ASSERT_TRUE(Write(client, {{"A", "1"}}).Value);

    // The client drops its login here, and the next write has to fail with an error through the
    // callback, not go unanswered.
    client.ForgetAllCredentials();
    EXPECT_FALSE(client.IsClientLoggedIn());
    auto loggedOut = Write(client, {{"A", "2"}});
    ASSERT_TRUE(loggedOut.Error);
    EXPECT_EQ(loggedOut.Error->Error, "NotAuthenticated");

    BackendClient& again = LoggedIn("tickets");
    // One second past the session's lifetime, on the service clock, so the test does not have to
    // wait. The login must come before this step, because a ticket made after it would still be
    // alive.
    Service().Clock().Advance(Service().Limits().SessionSeconds + 1);
    auto expired = Write(again, {{"A", "3"}});
    ASSERT_TRUE(expired.Error);
    EXPECT_EQ(expired.Error->Error, "NotAuthenticated");
    EXPECT_EQ(expired.Error->HttpCode, 401);
    // Neither refused write got through. The client again has the same custom id as the first one,
    // so Stored reads the record that the first client wrote.
    EXPECT_EQ(Stored(again).at("A").Value, "1");
}

TEST_P(BackendClientTest, StatisticsRankPlayersOnTheLeaderboard) {
    BackendClient& low = LoggedIn("low");
    BackendClient& high = LoggedIn("high");
    BackendClient& middle = LoggedIn("middle");
    // Sends one statistic for the given player. The call has no result value, hence AwaitDone.
    auto set = [&](BackendClient& c, int value) {
        return AwaitDone([&](auto ok, auto fail) { c.UpdatePlayerStatistics({{"TOTAL_GOLD", value}}, ok, fail); });
    };
    ASSERT_TRUE(set(low, 5).Value);
    ASSERT_TRUE(set(high, 500).Value);
    ASSERT_TRUE(set(middle, 10).Value);
    // The second write replaces the first: the value is 50, not 60. Version counts the writes, so
    // it is 2 afterwards.
    ASSERT_TRUE(set(middle, 50).Value);

    auto stats = Await<std::vector<StatisticValue>>([&](auto ok, auto fail) { middle.GetPlayerStatistics(ok, fail); });
    ASSERT_TRUE(stats.Value);
    ASSERT_EQ(stats.Value->size(), 1u);
    EXPECT_EQ(stats.Value->at(0).Value, 50);
    EXPECT_EQ(stats.Value->at(0).Version, 2u);

    // Highest value first with positions from 0: high with 500 at 0, middle with 50 at 1, low with
    // 5 at 2.
    auto board = Await<std::vector<PlayerLeaderboardEntry>>([&](auto ok, auto fail) {
        low.GetLeaderboard({"TOTAL_GOLD", 0, 10}, ok, fail);
    });
    ASSERT_TRUE(board.Value);
    ASSERT_EQ(board.Value->size(), 3u);
    EXPECT_EQ(board.Value->at(0).PlayFabId, high.PlayerId());
    EXPECT_EQ(board.Value->at(1).StatValue, 50);
    EXPECT_EQ(board.Value->at(2).Position, 2);

    // With room for one entry, the answer is the caller alone. Its Position still counts from the
    // top of the whole board, so it is 1 and not 0.
    auto mine = Await<std::vector<PlayerLeaderboardEntry>>([&](auto ok, auto fail) {
        middle.GetLeaderboardAroundPlayer({"TOTAL_GOLD", 1, std::nullopt}, ok, fail);
    });
    ASSERT_TRUE(mine.Value);
    ASSERT_EQ(mine.Value->size(), 1u);
    EXPECT_EQ(mine.Value->at(0).PlayFabId, middle.PlayerId());
    EXPECT_EQ(mine.Value->at(0).Position, 1);

    // Too large a page is refused, not shortened to the largest allowed size.
    auto tooMany = Await<std::vector<PlayerLeaderboardEntry>>([&](auto ok, auto fail) {
        low.GetLeaderboard({"TOTAL_GOLD", 0, 1000}, ok, fail);
    });
    ASSERT_TRUE(tooMany.Error);
    EXPECT_EQ(tooMany.Error->Error, "InvalidParams");
}

TEST_P(BackendClientTest, TitleDataIsSetByTheOperatorOnly) {
    // Set on the service directly, as an operator would. The value is JSON text, so the inner
    // quotes are part of it and come back unchanged.
    Service().AdminSetTitleData("VERSION", "\"1.2.0\"");
    BackendClient& client = LoggedIn("title");
    auto read = Await<std::map<std::string, std::string>>([&](auto ok, auto fail) { client.GetTitleData({"VERSION"}, ok, fail); });
    ASSERT_TRUE(read.Value);
    EXPECT_EQ(read.Value->at("VERSION"), "\"1.2.0\"");

    // A player tries to overwrite the same key through a cloud script. The store is read
    // afterwards to show that the value is untouched, not just that an error was answered.
    auto script = Await<Engine::Json::Value>([&](auto ok, auto fail) {
        client.ExecuteCloudScript({"SetTitleData", {{"Key", "VERSION"}, {"Value", "\"9.9.9\""}}}, ok, fail);
    });
    ASSERT_TRUE(script.Error);
    EXPECT_EQ(script.Error->Error, "CloudScriptNotPermitted");
    EXPECT_EQ(Service().Store().GetTitleData({"VERSION"}).at("VERSION"), "\"1.2.0\"");
}

TEST_P(BackendClientTest, CurrencyNeverGoesBelowZeroAndEventsAreKept) {
    BackendClient& client = LoggedIn("wallet");
    // The answers are new balances, not the amounts changed: 0 + 30 = 30, then 30 - 12 = 18.
    // Taking 19 would leave -1, so that call is refused as a whole and the 18 stays.
    auto add = Await<int>([&](auto ok, auto fail) { client.AddUserVirtualCurrency("GD", 30, ok, fail); });
    ASSERT_TRUE(add.Value);
    EXPECT_EQ(*add.Value, 30);
    auto spend = Await<int>([&](auto ok, auto fail) { client.SubtractUserVirtualCurrency("GD", 12, ok, fail); });
    ASSERT_TRUE(spend.Value);
    EXPECT_EQ(*spend.Value, 18);
    auto overdraw = Await<int>([&](auto ok, auto fail) { client.SubtractUserVirtualCurrency("GD", 19, ok, fail); });
    ASSERT_TRUE(overdraw.Error);
    EXPECT_EQ(overdraw.Error->Error, "InsufficientFunds");
    // "gold" is refused as a currency code where "GD" is accepted. The balance check after it
    // shows that neither failed call changed anything.
    auto badCode = Await<int>([&](auto ok, auto fail) { client.AddUserVirtualCurrency("gold", 1, ok, fail); });
    ASSERT_TRUE(badCode.Error);
    EXPECT_EQ(Service().Store().GetCurrency(client.PlayerId()).at("GD"), 18);

    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    client.WritePlayerEvent({"ButtonClicked", {{"ButtonPlay", "\"Button Click\""}}, std::nullopt}, ok, fail);
                }).Value);
    EXPECT_EQ(Service().Store().CountEvents(client.PlayerId()), 1);
}

TEST_P(BackendClientTest, APurchaseIsRecordedOnceAndOnlyForItsOwnPlayer) {
    BackendClient& buyer = LoggedIn("buyer");
    BackendClient& other = LoggedIn("other");
    // A successful answer has two meanings: true for a newly recorded purchase, false for one
    // already on record. The checks therefore look first at whether Value is there and then at
    // what it holds.
    auto record = [](BackendClient& client, RecordPurchaseRequest request) {
        return Await<bool>([&](auto ok, auto fail) { client.RecordPurchase(request, ok, fail); });
    };
    auto first = record(buyer, {"p-1", "gems_small", 499});
    ASSERT_TRUE(first.Value) << (first.Error ? first.Error->ErrorMessage : "");
    EXPECT_TRUE(*first.Value);
    auto again = record(buyer, {"p-1", "gems_small", 499});
    ASSERT_TRUE(again.Value);
    EXPECT_FALSE(*again.Value) << "the same purchase is not recorded twice";
    // A purchase id is unique per player, not overall, so another player may use p-1 as well.
    auto sameIdOtherPlayer = record(other, {"p-1", "gems_small", 499});
    ASSERT_TRUE(sameIdOtherPlayer.Value);
    EXPECT_TRUE(*sameIdOtherPlayer.Value);

    // Each request breaks one rule: an empty id, a space in the id, an empty product, a negative
    // price. None of them may add to the single purchase counted afterwards.
    for (RecordPurchaseRequest bad : {RecordPurchaseRequest{"", "gems_small", 1}, RecordPurchaseRequest{"p 2", "gems", 1},
                                      RecordPurchaseRequest{"p-3", "", 1}, RecordPurchaseRequest{"p-4", "gems", -1}}) {
        auto refused = record(buyer, bad);
        ASSERT_TRUE(refused.Error) << bad.PurchaseId;
        EXPECT_EQ(refused.Error->Error, "InvalidParams");
    }
    auto stored = Service().Store().GetPurchases(buyer.PlayerId());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ProductId, "gems_small");
    EXPECT_EQ(stored[0].PriceCents, 499);
    EXPECT_EQ(Service().Store().GetPurchases(other.PlayerId()).size(), 1u);
}

TEST_P(BackendClientTest, InjectedFaultsFailTheNextCallsOfTheirKindThenClear) {
    BackendClient& client = LoggedIn("faults");
    // Set after the login and tied to one kind of call. The count of 2 is used up by the loop
    // below, and the message and details must reach the client as given here.
    Service().Faults().FailNext("UpdateUserData", 2, "disk full", {{"Data", {"try later"}}});
    for (int i = 0; i < 2; ++i) {
        auto failed = Write(client, {{"A", "1"}});
        ASSERT_TRUE(failed.Error);
        EXPECT_EQ(failed.Error->ErrorMessage, "disk full");
        EXPECT_EQ(failed.Error->ErrorDetails.at("Data"), std::vector<std::string>{"try later"});
    }
    EXPECT_TRUE(Stored(client).empty());
    // Other kinds were never affected; this kind recovers after its two failures.
    auto title = Await<std::map<std::string, std::string>>([&](auto ok, auto fail) { client.GetTitleData({}, ok, fail); });
    // Checks that an answer came, not that it has entries: an empty map still counts as a value.
    EXPECT_TRUE(title.Value);
    EXPECT_TRUE(Write(client, {{"A", "1"}}).Value);

    // Unlike FailNext, which runs out by itself, this switch holds until it is turned off again.
    Service().Faults().SetOffline(true);
    auto offline = Write(client, {{"A", "2"}});
    ASSERT_TRUE(offline.Error);
    EXPECT_EQ(offline.Error->Error, "ServiceUnavailable");
    if (GetParam() == Transport::Embedded) {
        EXPECT_FALSE(client.IsReachable());
    }
    Service().Faults().SetOffline(false);
    EXPECT_TRUE(client.IsReachable());
    // The offline write of 2 was lost and not kept for later: the record still has the value from
    // before the switch.
    EXPECT_EQ(Stored(client).at("A").Value, "1");
}

TEST_P(BackendClientTest, CallsThatComeTooFastAreThrottledWithARetryTime) {
    BackendLimits limits = BackendLimits::ForTests();
    limits.CallsPerMinute = 3;
    // A service of its own, reached the same way as the others.
    auto service = BackendTest::MakeService({}, limits);
    // Declared before the client, so the client is destroyed first on the early return of a failed
    // ASSERT too. The reset at the end keeps the same order on the normal path.
    std::unique_ptr<BackendServer> server;
    std::unique_ptr<BackendClient> client;
    if (GetParam() == Transport::Http) {
        server = std::make_unique<BackendServer>(service, 2);
        ASSERT_TRUE(server->Start("127.0.0.1", 0));
        client = std::make_unique<HttpBackendClient>("http://127.0.0.1:" + std::to_string(server->Port()));
    } else {
        client = std::make_unique<EmbeddedBackend>(service);
    }
    // Fifteen seconds into a minute. Calls are counted per clock minute, so the retry time is what
    // is left of it: 60 - 15 = 45 seconds.
    service->Clock().Set(*Engine::Json::ParseDate("2026-03-01T10:00:15Z"));
    ASSERT_TRUE(Await<LoginResult>([&](auto ok, auto fail) { client->LoginWithCustomID({"busy", true, {}}, ok, fail); }).Value);
    // The login above and these three writes all pass with a limit of 3, so the login does not use
    // up one of the three calls.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Await<int>([&](auto ok, auto fail) { client->UpdateUserData({{{"A", "1"}}, {}, {}}, ok, fail); }).Value);
    auto throttled = Await<int>([&](auto ok, auto fail) { client->UpdateUserData({{{"A", "2"}}, {}, {}}, ok, fail); });
    ASSERT_TRUE(throttled.Error);
    EXPECT_EQ(throttled.Error->HttpCode, 429);
    EXPECT_DOUBLE_EQ(throttled.Error->RetryAfterSeconds, 45.0);
    // Moves the clock to 10:01:00, the start of the next minute, where counting begins again.
    // Waiting exactly the announced time is enough.
    service->Clock().Advance(45);
    EXPECT_TRUE(Await<int>([&](auto ok, auto fail) { client->UpdateUserData({{{"A", "3"}}, {}, {}}, ok, fail); }).Value);
    client.reset();
}

// Runs each test once per transport. The lambda supplies the last part of the test name, as in
// BothTransports/BackendClientTest.CallsNeedALiveTicket/Http, and gtest accepts just letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(BothTransports, BackendClientTest, ::testing::Values(Transport::Embedded, Transport::Http),
                         [](const auto& info) { return info.param == Transport::Embedded ? "Embedded" : "Http"; });

}  // namespace
