// The backend manager over an embedded backend: the cache and its stored copy, writes with their resend,
// cached and remote reads, the quick login, the saved login and the single-device mark.
#include "game/core/mn/PlayFabMN.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceId.h"
#include "engine/device/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/keystore/KeyStore.h"
#include "tests/platform/backend/BackendTestSupport.h"

using namespace Platform::Backend;
using Core::PlayFab::PlayFabMN;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

// Game seconds per frame. Waits in the tests are counted in these: 19 frames stay under a 2 s
// delay and 21 pass it.
constexpr float FRAME = 0.1f;

// Runs the real manager against a backend inside the process. Requests are answered from the
// backend's own thread and reach the manager on a later frame, so tests wait with StepUntil for
// answers and use Frames to let game time pass. _service is the backend's side, used to inject
// failures and to read what was really stored.
class PlayFabMNTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers left over from an earlier test would otherwise run inside this one.
        Engine::MainThreadQueue::Clear();
        const char* old = std::getenv("XDG_DATA_HOME");
        // An unset variable and an empty one both end up as an empty string; TearDown unsets it in
        // either case.
        _oldDataHome = old ? old : "";
        // Set before the device id, the preferences and the backend come into use, so files placed
        // by this variable land in the temporary folder and not in the user's own data.
        setenv("XDG_DATA_HOME", _dir.Path().c_str(), 1);
        Engine::DeviceId::Reset();
        Engine::DeviceId::SetOverride("");
        Engine::KeyValueStore::OpenDefault(_dir.Path() / "prefs.sqlite");
        _service = BackendTest::MakeService();
        BackendClient::SetDefault(std::make_unique<EmbeddedBackend>(_service));
        _app = std::make_unique<Engine::App>();
        // A fixed start time makes stamps comparable with exact equality.
        Engine::Time::SetUtcNow(*Engine::Json::ParseDate("2026-05-01T12:00:00Z"));
    }

    void TearDown() override {
        // The order matters: the App and its manager go while the client they use still exists,
        // then the client goes, and the queue is cleared last so that answers it had still posted
        // are dropped.
        _app.reset();
        BackendClient::SetDefault(nullptr);
        Engine::MainThreadQueue::Clear();
        Engine::KeyValueStore::CloseDefault();
        Engine::Time::UseRealClock();
        Engine::Time::SetTimeScale(1);
        if (_oldDataHome.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", _oldDataHome.c_str(), 1);
        Engine::DeviceId::Reset();
    }

    // The one frame gives the manager its first update, so with auto login on, the first login
    // attempt has been made when this returns.
    void CreateManager(PlayFabMN::Settings settings = {}) {
        _app->GetRuntime().Instantiate("PlayFabMN", [settings](Engine::Node& n) { n.AddBehaviour<PlayFabMN>(settings); });
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) _app->Step(FRAME);
    }

    // Steps frames (letting the backend's thread answer) until `done` holds.
    bool StepUntil(const std::function<bool()>& done) {
        // Bounds the wait: at least 20 s of real time before a condition that never holds fails
        // the test.
        for (int i = 0; i < 20000; ++i) {
            if (done()) return true;
            // A zero step delivers answers without moving game time, so waiting here cannot set
            // off the resend, the login retry or the device mark.
            _app->Step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more because the last step may have brought the answer.
        return done();
    }

    // Quick login of this device, waiting until the cache is filled and a name was set.
    void LogIn(PlayFabMN::Settings settings = {}) {
        settings.IsAutoLogin = true;
        CreateManager(settings);
        // The name is set after the login succeeds, so waiting for both avoids stopping halfway. A
        // failure here ends this helper, not the calling test.
        ASSERT_TRUE(StepUntil([] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
    }

    // This player's records as the backend keeps them (the player of the last login, also after a logout).
    std::map<std::string, UserDataRecord> Stored() {
        // Remembered on each call while logged in, because the client no longer gives an id after
        // a logout. A test that reads after Logout must have called this before.
        if (BackendClient::Default().IsClientLoggedIn()) _playerId = BackendClient::Default().PlayerId();
        // Reads the store directly instead of through a client, so Private records are seen as
        // well.
        return _service->Store().GetUserData(_playerId, {}, false);
    }

    std::string StoredPrefs(const char* key) { return Engine::KeyValueStore::Default().GetString(key); }

    // Another player on the same service, logged in through a client of its own.
    std::unique_ptr<BackendClient> OtherPlayer(const std::string& customId) {
        // A client separate from the default one: logging this player in leaves the manager's own
        // session alone.
        auto other = std::make_unique<EmbeddedBackend>(_service);
        bool done = false;
        other->LoginWithCustomID({customId, true, {}}, [&](const LoginResult&) { done = true; }, {});
        EXPECT_TRUE(BackendTest::PumpUntil([&] { return done; }));
        return other;
    }

    BackendTest::TempDir _dir;
    std::string _oldDataHome;
    std::shared_ptr<BackendService> _service;
    std::unique_ptr<Engine::App> _app;
    std::string _playerId;
};

TEST_F(PlayFabMNTest, AFreshDeviceLogsInTwiceAndNamesThePlayer) {
    LogCapture log;
    LogIn();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    int successes = 0;
    for (const auto& entry : log.Entries()) successes += entry.Message == "Success quick login Playfab";
    EXPECT_EQ(successes, 2);  // the first answer made the account, the second fills the cache
    // Accepts player0 to player9999 without leading zeros: player57 matches, player057 does not.
    EXPECT_TRUE(std::regex_match(PlayFabMN::GetName(), std::regex("player(0|[1-9][0-9]{0,3})"))) << PlayFabMN::GetName();
    EXPECT_EQ(PlayFabMN::Data().AccountInfo.PlayFabId, BackendClient::Default().PlayerId());
    // The local name is there before the backend has confirmed it, so the stored name is compared
    // only after this line is logged.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Success change name:"); }));
    EXPECT_EQ(_service->Store().FindPlayer(BackendClient::Default().PlayerId())->DisplayName, PlayFabMN::GetName());
    // The device id is the guest's credential: no log line carries it.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.Message.find(PlayFabMN::DeviceUniqueId()), std::string::npos) << entry.Message;
    }
}

TEST_F(PlayFabMNTest, WithoutNetworkQuickLoginTriesAgainEveryTwoSecondsOfGameTime) {
    // Set before the manager is created, so that its very first attempt already fails.
    _service->Faults().SetOffline(true);
    LogCapture log;
    PlayFabMN::Settings settings;
    settings.IsAutoLogin = true;
    settings.IsSingleOnline = false;
    CreateManager(settings);
    auto tries = [&] {
        int count = 0;
        for (const auto& entry : log.Entries()) count += entry.Message == "Try quick login";
        return count;
    };
    EXPECT_EQ(tries(), 1);
    Frames(19);  // 1.9 s + the first frame
    EXPECT_EQ(tries(), 1);
    // Two more frames bring the total to 2.1 s, past the retry delay.
    Frames(2);
    EXPECT_EQ(tries(), 2);
    Engine::Time::SetTimeScale(0);
    // 4 s of real time at time scale 0 would fit two retries if the delay followed the real clock.
    Frames(40);
    EXPECT_EQ(tries(), 2);
    Engine::Time::SetTimeScale(1);
    _service->Faults().SetOffline(false);
    // Two seconds of game time are needed to reach the next attempt, because StepUntil does not
    // advance it. Being offline counts as a normal state, so no error may have been logged.
    Frames(20);
    EXPECT_TRUE(StepUntil([] { return PlayFabMN::IsLogin(); }));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayFabMNTest, AWriteLandsInTheCacheAndOnTheDeviceBeforeTheAnswer) {
    LogIn();
    LogCapture log;
    PlayFabMN::SetUserData("GOLD", 5);
    UserDataRecord record;
    ASSERT_TRUE(PlayFabMN::TryGetUserDataRecord("GOLD", record));
    // Records hold JSON text, so the number 5 is kept as the string "5", in the cache and in the
    // saved copy alike.
    EXPECT_EQ(record.Value, "5");
    EXPECT_EQ(record.Permission, UserDataPermission::Public);
    // No frame lies between the write and this check, so the two times are equal.
    EXPECT_EQ(record.LastUpdated, Engine::Time::UtcNow());
    auto stored = Engine::Json::Value::parse(StoredPrefs(PlayFabMN::KEY_PLAYFAB_DATA_INFO));
    EXPECT_EQ(stored["UserData"]["GOLD"]["Value"], "5");
    EXPECT_FALSE(log.Contains("Success change user data:GOLD"));  // answers come on a later frame

    ASSERT_TRUE(StepUntil([&] { return log.Contains(LogLevel::Info, "Success change user data:GOLD"); }));
    EXPECT_EQ(Stored().at("GOLD").Value, "5");
    EXPECT_EQ(Stored().at("GOLD").Permission, UserDataPermission::Public);
}

TEST_F(PlayFabMNTest, SeveralRecordsWriteInOneCallAndFailTogether) {
    LogIn();
    LogCapture log;
    PlayFabMN::SetUserData({{"GOLD", "1"}, {"GEMS", "2"}});
    EXPECT_EQ(PlayFabMN::GetJsonUserData("GEMS"), "2");  // cached at once
    // The log names the keys in sorted order, GEMS before GOLD, although the call listed them the
    // other way round.
    ASSERT_TRUE(StepUntil([&] { return log.Contains(LogLevel::Info, "Success change user data:GEMS,GOLD"); }));
    EXPECT_EQ(Stored().at("GOLD").Value, "1");
    EXPECT_EQ(Stored().at("GEMS").Value, "2");

    // A refused call changes neither record on the backend.
    _service->Faults().FailNext("UpdateUserData", 1, "store busy");
    bool failed = false;
    // The third argument is the failure callback; the success callback is left empty.
    PlayFabMN::SetUserData({{"GOLD", "3"}, {"GEMS", "4"}}, {}, [&](const BackendError&) { failed = true; });
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    // The cache already holds 3 and 4 at this point. Cache and backend may differ after a refused
    // write until the resend brings them together.
    EXPECT_EQ(Stored().at("GOLD").Value, "1");
    EXPECT_EQ(Stored().at("GEMS").Value, "2");

    // The private device mark never shares a write with public records.
    log.Clear();
    PlayFabMN::SetUserData({{"GOLD", "5"}, {PlayFabMN::KEY_LAST_DEVICE_LOGIN, "\"x\""}});
    // Checked without stepping a frame: the call is refused locally, before anything is sent.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "records of different permissions in one write"));
    // 3 comes from the earlier write that the backend refused. The 5 is missing because a mixed
    // call is turned down before it touches the cache, even for the public record in it.
    EXPECT_EQ(PlayFabMN::GetJsonUserData("GOLD"), "3");
}

TEST_F(PlayFabMNTest, AFailedWriteResendsEveryRecordWithItsOwnPermissionTwoSecondsLater) {
    LogIn();
    LogCapture log;
    // Puts a Private record beside the public one, so that the resend below has two permission
    // groups to handle.
    PlayFabMN::SetUserData(PlayFabMN::KEY_LAST_DEVICE_LOGIN, PlayFabMN::DeviceUniqueId());  // kept Private
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Success change user data:LAST_DEVICE_LOGIN"); }));
    // Fails exactly the next write. The extra details are what the log must show as the field name
    // followed by its messages, one per line.
    _service->Faults().FailNext("UpdateUserData", 1, "store busy", {{"Data", {"retry", "later"}}});
    bool failed = false;
    PlayFabMN::SetUserData("GOLD", 7, {}, [&](const BackendError& error) { failed = error.ErrorMessage == "store busy"; });
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error change user data:GOLD Error:store busy"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data : retry\nlater"));
    EXPECT_EQ(PlayFabMN::GetJsonUserData("GOLD"), "7");
    // The value stays in the cache though the backend does not have it; this difference is what
    // the resend makes up for.
    EXPECT_FALSE(Stored().count("GOLD"));

    Frames(19);
    // Runs answers that are already queued, so a resend sent too early would not go unnoticed.
    Engine::MainThreadQueue::RunPending();
    EXPECT_FALSE(log.Contains("Success Resent user Data"));
    // 2.1 s after the failure, just past the delay.
    Frames(2);
    ASSERT_TRUE(StepUntil([&] { return Stored().count("GOLD") > 0; }));
    EXPECT_EQ(Stored().at("GOLD").Permission, UserDataPermission::Public);
    // The device mark is not published by the resend.
    EXPECT_EQ(Stored().at(PlayFabMN::KEY_LAST_DEVICE_LOGIN).Permission, UserDataPermission::Private);

    // A failed resend is logged once and not tried again.
    log.Clear();
    _service->Faults().FailNext("UpdateUserData", 3, "still busy");
    // Three failures are prepared: one for this write and one for each of the two calls of its
    // resend, the public group and the private group.
    PlayFabMN::SetUserData("GOLD", 8);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Error change user data:GOLD"); }));
    Frames(21);
    ASSERT_TRUE(StepUntil([&] { return log.Contains(LogLevel::Error, "Error Resent user data: still busy"); }));
    auto resendErrors = [&] {
        int count = 0;
        for (const auto& entry : log.Entries()) count += entry.Message.rfind("Error Resent user data: ", 0) == 0;
        return count;
    };
    // Both groups' answers come from the backend's worker, so wait for them rather than for a frame count.
    ASSERT_TRUE(StepUntil([&] { return resendErrors() >= 2; }));
    // 5 s hold two more delays of 2 s; a resend that scheduled another one would log further
    // errors here.
    Frames(50);
    Engine::MainThreadQueue::RunPending();
    EXPECT_EQ(resendErrors(), 2);  // one per permission group, once
    // 8 never arrived: its write and its single resend both failed, so the backend keeps the last
    // accepted value.
    EXPECT_EQ(Stored().at("GOLD").Value, "7");
}

struct Gear {
    std::string Name;
    int Level = 0;
};
// Gives Gear its JSON conversion by member name, so that a record such as
// {"Name":"Sword","Level":3} can be read into it.
VANTOR_JSON(Gear, Name, Level)

TEST_F(PlayFabMNTest, CachedReadsGiveDefaultsForMissingOrUnreadableRecords) {
    CreateManager();
    LoginResult login;
    // Built by hand and handed to SaveData, so the cache is filled without a login or a backend
    // answer. Each value is JSON text: the string abc carries its own quotes, the number 12 has
    // none.
    login.InfoResultPayload.UserData = std::map<std::string, UserDataRecord>{
        {"GOLD", {"12", {}, UserDataPermission::Public}},
        {"NAME", {"\"abc\"", {}, UserDataPermission::Public}},
        {"GEAR", {R"({"Name":"Sword","Level":3})", {}, UserDataPermission::Public}},
        {"Tutorials3a", {"true", {}, UserDataPermission::Public}},
    };
    login.InfoResultPayload.TitleData = std::map<std::string, std::string>{{"VERSION", "\"1.0.0\""}};
    PlayFabMN::SaveData(login);

    LogCapture log;
    EXPECT_EQ(PlayFabMN::GetUserData<int>("GOLD"), 12);
    EXPECT_EQ(PlayFabMN::GetUserData<Gear>("GEAR").Level, 3);
    // The key is put together from the enum's name and the parts in order: Tutorials, 3 and a give
    // Tutorials3a.
    EXPECT_TRUE(PlayFabMN::GetUserData<bool>(Core::PlayFab::UserData::Tutorials, {"3", "a"}));
    EXPECT_EQ(PlayFabMN::GetTitleData<std::string>("VERSION"), "1.0.0");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Starts at -1, so that 0 afterwards proves the failed read wrote the default instead of
    // leaving the variable alone.
    int number = -1;
    EXPECT_FALSE(PlayFabMN::TryGetUserData("MISSING", number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error miss user data:MISSING"));
    // Begins with a value for the same reason: a failed read must empty the optional, not keep the
    // old object.
    std::optional<Gear> absent = Gear{"x", 1};
    EXPECT_FALSE(PlayFabMN::TryGetUserData("NOGEAR", absent));
    EXPECT_FALSE(absent);  // null for objects
    // A stored value of another type reads as the default and says so.
    number = -1;
    // The record exists, but its JSON string cannot become an int. The caller gets the same result
    // as for a missing record, and the log tells the two apart: "read" here, "miss" above.
    EXPECT_FALSE(PlayFabMN::TryGetUserData("NAME", number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error read user data:NAME"));
    EXPECT_EQ(PlayFabMN::GetJsonUserData("MISSING"), "");
    EXPECT_EQ(PlayFabMN::GetTitleData<int>("NOTITLE"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error miss title data:NOTITLE"));
}

TEST_F(PlayFabMNTest, RemoteReadsGetAnotherPlayersPublicRecordsAndReportMissingOnes) {
    LogIn();
    auto other = OtherPlayer("other-device");
    bool written = false;
    other->UpdateUserData({{{"LEVEL", "12"}}, {}, UserDataPermission::Public}, [&](int) { written = true; }, {});
    // Not waited for: the read of SECRET has to miss whether this write has landed or not.
    other->UpdateUserData({{{"SECRET", "1"}}, {}, UserDataPermission::Private}, [&](int) {}, {});
    ASSERT_TRUE(StepUntil([&] { return written; }));

    LogCapture log;
    std::optional<int> level;
    PlayFabMN::GetUserData<int>("LEVEL", other->PlayerId(), [&](const int& value) { level = value; });
    std::optional<std::string> missing;
    bool called = false;
    // A Private record of another player is reported as not found, exactly like one that does not
    // exist, and the success callback is not called with a default value.
    PlayFabMN::GetUserData<int>("SECRET", other->PlayerId(), [&](const int&) { called = true; },
                                [&](const BackendError& error) { missing = error.ErrorMessage; });
    std::optional<std::string> titleMissing;
    PlayFabMN::GetTitleData<std::string>("NOPE", [&](const std::string&) { called = true; },
                                         [&](const BackendError& error) { titleMissing = error.ErrorMessage; });
    // Three separate requests, so the test waits for all three answers before checking any of
    // them.
    ASSERT_TRUE(StepUntil([&] { return level && missing && titleMissing; }));
    EXPECT_EQ(*level, 12);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error get user data:not found SECRET"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error get title data:not found NOPE"));
    EXPECT_FALSE(PlayFabMN::Data().UserData.count("LEVEL"));  // the cache is not touched
}

TEST_F(PlayFabMNTest, StatisticsCurrencyAndTitleDataWrites) {
    LogIn();
    LogCapture log;
    PlayFabMN::SetStatistic("TOTAL_GOLD", 10);
    // The same name and value again: the cache must update its one entry instead of adding a
    // second, yet both writes go to the backend, as the version of 2 at the end shows.
    PlayFabMN::SetStatistic("TOTAL_GOLD", 10);
    int named = 0;
    for (const auto& s : PlayFabMN::Data().StatisticValues) named += s.StatisticName == "TOTAL_GOLD";
    EXPECT_EQ(named, 1);
    EXPECT_EQ(PlayFabMN::GetStatistic("TOTAL_GOLD"), 10);
    // A statistic that was not set reads as 0.
    EXPECT_EQ(PlayFabMN::GetStatistic("TOTAL_DIAMOND"), 0);

    // A change of 0 to a currency the cache does not know: the miss is logged and an entry of 0 is
    // made and saved, but no request goes out.
    PlayFabMN::AdjustVirtualCurrency(Core::PlayFab::VirtualCurrency::GD, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error get virtual currency: GD"));
    EXPECT_EQ(PlayFabMN::Data().UserVirtualCurrency.at("GD"), 0);
    auto stored = Engine::Json::Value::parse(StoredPrefs(PlayFabMN::KEY_PLAYFAB_DATA_INFO));
    EXPECT_EQ(stored["UserVirtualCurrency"]["GD"], 0);
    bool added = false;
    PlayFabMN::AdjustVirtualCurrency(Core::PlayFab::VirtualCurrency::DM, 4, [&] { added = true; });
    ASSERT_TRUE(StepUntil([&] { return added; }));
    // One currency on the backend, DM. A request for GD would have made it two.
    EXPECT_EQ(_service->Store().GetCurrency(BackendClient::Default().PlayerId()).size(), 1u);  // GD sent nothing

    // Title data: readable from the cache at once; the backend refuses the client's write.
    PlayFabMN::SetTitleData("VERSION", std::string("2.0.0"));
    EXPECT_EQ(PlayFabMN::GetTitleData<std::string>("VERSION"), "2.0.0");
    ASSERT_TRUE(StepUntil([&] { return log.Contains(LogLevel::Error, "Error set title data: "); }));
    // The cache keeps 2.0.0 after the refusal, so for title data it can differ from the backend.
    EXPECT_TRUE(_service->Store().GetTitleData({"VERSION"}).empty());
    // Polled, since the backend's worker may still be busy with the second statistic write.
    ASSERT_TRUE(StepUntil([&] {
        auto values = _service->Store().GetStatistics(BackendClient::Default().PlayerId());
        return !values.empty() && values[0].Version == 2u;
    }));
}

TEST_F(PlayFabMNTest, EventKeysOfButtonsAndToggles) {
    // A whole word "btn" or "button", in whatever case, becomes "Button"; if no such word is
    // found, "Button" is put in front. BtnPlay and Btn_Play get the prefix because a letter or an
    // underscore right after "Btn" means it is not a word of its own. "Play (btn)" has the word
    // between brackets, so it is replaced and no prefix is added.
    const std::pair<const char*, const char*> buttons[] = {
        {"Button", "Button"},         {"Play", "ButtonPlay"},          {"Btn Play", "Button Play"},
        {"Play (btn)", "Play (Button)"}, {"BtnPlay", "ButtonBtnPlay"}, {"Btn_Play", "ButtonBtn_Play"},
        {"BUTTON close btn", "Button close Button"},
    };
    for (auto [input, expected] : buttons) EXPECT_EQ(PlayFabMN::EnsureButtonPrefix(input), expected) << input;
    // Toggles follow the same rule with "Tgl" and "Toggle".
    EXPECT_EQ(PlayFabMN::EnsureTogglePrefix("Tgl Music"), "Toggle Music");
    EXPECT_EQ(PlayFabMN::EnsureTogglePrefix("Music"), "ToggleMusic");
}

TEST_F(PlayFabMNTest, ClicksWriteEventsOnlyWhileLoggedIn) {
    PlayFabMN::Settings settings;
    settings.IsSingleOnline = false;
    CreateManager(settings);
    Engine::Node* canvas = Engine::Ui::CreateCanvas(_app->GetRuntime(), "Canvas");
    Engine::Button* play = Engine::Ui::CreateButton(*canvas, "Play", "Play", {200, 80});
    Engine::Toggle* music = Engine::Ui::CreateToggle(*canvas, "Tgl Music", {80, 80});
    play->GetNode().SetActive(false);  // inactive buttons are covered too
    // Called while logged out: the listeners are attached now, and whether to send is decided at
    // each click.
    PlayFabMN::AutoAddWriteEventClickButton(canvas);
    PlayFabMN::AutoAddWriteEventClickToggle(canvas);

    play->OnClick.Invoke();  // logged out: nothing is sent
    PlayFabMN::QuickLogin();
    ASSERT_TRUE(StepUntil([] { return PlayFabMN::IsLogin() && !PlayFabMN::GetName().empty(); }));
    // Taken after the login, since the events are counted for this player id.
    std::string player = BackendClient::Default().PlayerId();
    play->OnClick.Invoke();
    music->OnValueChanged.Invoke(true);
    music->OnValueChanged.Invoke(false);
    bool done = false;
    // Sent last, as a marker: once its answer is in, the events sent before it have been handled
    // and can be counted.
    PlayFabMN::WriteEvent("Marker", "k", 1, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // One click, two toggle changes and the marker. The click made before the login is missing
    // from the sum.
    EXPECT_EQ(_service->Store().CountEvents(player), 4);
}

TEST_F(PlayFabMNTest, AnotherDevicesMarkCountsAsOnlineForFiveMinutes) {
    CreateManager();
    auto now = Engine::Time::UtcNow();
    // The limit is 300 s, tried one second on either side. A mark from the future has a negative
    // age and so counts as recent, while this device's own mark does not count however fresh it
    // is.
    const struct {
        const char* Name;
        std::string Device;
        double SecondsAgo;
        bool Online;
    } cases[] = {
        {"other device 299 s ago", "\"other-device\"", 299, true},
        {"other device 301 s ago", "\"other-device\"", 301, false},
        {"mark stamped in the future", "\"other-device\"", -30, true},
        {"this device", "\"" + PlayFabMN::DeviceUniqueId() + "\"", 10, false},
    };
    for (const auto& c : cases) {
        LoginResult login;
        // Converted from fractional seconds to the clock's own unit. For -30 the subtraction puts
        // the stamp 30 s after now.
        auto stamp = now - std::chrono::duration_cast<Engine::DateTime::duration>(std::chrono::duration<double>(c.SecondsAgo));
        login.InfoResultPayload.UserData = std::map<std::string, UserDataRecord>{
            {PlayFabMN::KEY_LAST_DEVICE_LOGIN, {c.Device, stamp, UserDataPermission::Private}}};
        // Replaces the cached records, so no case sees the mark of the one before.
        PlayFabMN::SaveData(login);
        EXPECT_EQ(PlayFabMN::IsOtherDeviceOnline(), c.Online) << c.Name;
    }
    // An empty login result leaves no mark at all, which counts as nobody else online.
    PlayFabMN::SaveData(LoginResult{});
    EXPECT_FALSE(PlayFabMN::IsOtherDeviceOnline());
}

TEST_F(PlayFabMNTest, TheDeviceMarkFollowsGameTimeAndStopsAtLogout) {
    LogIn();
    // The time of the stored mark, or a default DateTime while there is none. It goes through
    // Stored, which also remembers the player id for the checks after the logout.
    auto mark = [&] {
        auto records = Stored();
        auto it = records.find(PlayFabMN::KEY_LAST_DEVICE_LOGIN);
        return it == records.end() ? Engine::DateTime{} : it->second.LastUpdated;
    };
    ASSERT_TRUE(StepUntil([&] { return mark() != Engine::DateTime{}; }));
    EXPECT_EQ(Stored().at(PlayFabMN::KEY_LAST_DEVICE_LOGIN).Value, "\"" + PlayFabMN::DeviceUniqueId() + "\"");
    EXPECT_EQ(Stored().at(PlayFabMN::KEY_LAST_DEVICE_LOGIN).Permission, UserDataPermission::Private);
    auto first = mark();

    // The backend stamps records by its own clock. Without this jump a new mark could carry the
    // same time as the old one and go unnoticed.
    _service->Clock().Advance(100);
    Engine::Time::SetTimeScale(0);
    Frames(700);  // 70 s of real time, none of game time
    BackendTest::PumpUntil([] { return true; });
    EXPECT_EQ(mark(), first);
    Engine::Time::SetTimeScale(1);
    // 60.1 s of game time, just past the 60 s between two marks. The 70 s at time scale 0 have not
    // counted towards it.
    Frames(601);
    ASSERT_TRUE(StepUntil([&] { return mark() != first; }));

    auto second = mark();
    PlayFabMN::Logout();
    EXPECT_FALSE(PlayFabMN::IsLogin());
    _service->Clock().Advance(100);
    // 130 s would hold two more marks if the loop had survived the logout.
    Frames(1300);
    // Zero steps, so that an answer still on its way gets in without any further game time.
    for (int i = 0; i < 50; ++i) _app->Step(0.0f);
    EXPECT_EQ(mark(), second);
}

TEST_F(PlayFabMNTest, TheSavedLoginKeepsThePasswordSealed) {
    CreateManager();
    // With no saved login there is nothing to change, and the call must not create a record.
    PlayFabMN::SetAutoLogin(false);
    EXPECT_FALSE(Engine::KeyValueStore::Default().HasKey(PlayFabMN::KEY_LOGIN_INFO));

    PlayFabMN::SaveLoginInfoEmail("ann@example.com", "typed-Pa55word", true);
    std::string stored = StoredPrefs(PlayFabMN::KEY_LOGIN_INFO);
    // The password may not appear in the stored text, while the e-mail stays readable there.
    EXPECT_EQ(stored.find("typed-Pa55word"), std::string::npos);
    EXPECT_NE(stored.find("ann@example.com"), std::string::npos);

    // Changes one flag by rewriting the whole record, so the password has to come through still
    // sealed on disk and still readable on load.
    PlayFabMN::SetAutoLogin(false);
    Core::Login::LoginInfo info;
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(info));
    EXPECT_EQ(info.TypeLogin, Core::Login::TypeLogin::Email);
    EXPECT_EQ(info.Password, "typed-Pa55word");
    EXPECT_FALSE(info.IsAutoLogin);
    EXPECT_EQ(StoredPrefs(PlayFabMN::KEY_LOGIN_INFO).find("typed-Pa55word"), std::string::npos);

    // A new install key (the old one lost): the record loads with its e-mail and without a password.
    std::filesystem::remove(Platform::Keys::KeyStore::Default().File());
    // Losing the key costs the password alone: the load still succeeds, and the caller must be
    // ready for an e-mail with an empty Password.
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(info));
    EXPECT_EQ(info.Email, "ann@example.com");
    EXPECT_FALSE(info.Password);

    // Saving a login of another kind replaces the record, so the e-mail of the earlier one is gone
    // and auto login is on again.
    PlayFabMN::SaveLoginInfoCustomID(true);
    ASSERT_TRUE(PlayFabMN::TryLoadLoginInfo(info));
    EXPECT_EQ(info.TypeLogin, Core::Login::TypeLogin::CustomID);
    EXPECT_FALSE(info.Email);
    EXPECT_TRUE(info.IsAutoLogin);
}

}  // namespace
