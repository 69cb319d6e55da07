// The persisted resources: the cap of Set, listeners told the signed change, recovery over real time with its
// ceiling and stamp, the records they load from and save to, and the level tables.
#include "game/core/mn/GameResourcesMN.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/game/core/mn/ResourcesFixture.h"

using namespace ResourcesTest;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

using GameResourcesMNTest = ResourcesFixture;

// Counts the entries that begin with `start`; rfind with position 0 tests just the beginning of
// the message, so a match further in does not count.
int CountLines(const LogCapture& log, const std::string& start) {
    int count = 0;
    for (const auto& entry : log.Entries()) count += entry.Message.rfind(start, 0) == 0;
    return count;
}

}  // namespace

// Each value is read back twice, from the live resource and from the cached record, so a clamp
// applied to one but not the other would show.
TEST_F(GameResourcesMNTest, SetClampsOnlyWhenTheResourceHasACap) {
    auto data = GameTable();
    data->GameResourceInfos.push_back(Template("CAPPED", 50, 100));
    StartManagers(data);
    // CAPPED has a cap of 100, which gives it a floor as well: 150 becomes 100 and -5 becomes 0.
    // GOLD has no cap, so neither end is limited and -5 stays -5.
    const struct {
        const char* Key;
        double Set;
        double Expected;
    } cases[] = {
        {"CAPPED", 150, 100}, {"CAPPED", -5, 0},    {"CAPPED", 40.5, 40.5},
        {"GOLD", -5, -5},     {"GOLD", 1e12, 1e12},
    };
    for (const auto& c : cases) {
        Info(c.Key).Set(c.Set);
        EXPECT_EQ(Info(c.Key).Value, c.Expected) << c.Key << " set to " << c.Set;
        EXPECT_EQ(Cached(c.Key).Value, c.Expected) << "saved, " << c.Key;
    }
}

TEST_F(GameResourcesMNTest, ListenersGetTheSignedChangeAndAThrowingOneIsLoggedWhileTheRestRun) {
    StartManagers();
    std::vector<double> heard;
    // The throwing listener is added first, so the second one hears the change only if the
    // exception is caught for each listener separately.
    GameResourcesMN::AddEventResourceValueChanged(
        "GOLD", [](double) { throw std::runtime_error("broken listener"); }, false);
    GameResourcesMN::AddEventResourceValueChanged(
        "GOLD", [&](double change) { heard.push_back(change); }, false);
    LogCapture log;
    GameResourcesMN::AdjustResource("GOLD", 3);
    GameResourcesMN::AdjustResource("GOLD", -5);
    EXPECT_EQ(heard, (std::vector<double>{3, -5}));
    // 100 + 3 - 5 = 98: the exception does not undo the change. Each of the two adjustments logs
    // one error.
    EXPECT_EQ(Info("GOLD").Value, 98);
    EXPECT_EQ(Cached("GOLD").Value, 98);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("broken listener"));

    // Set alone tells nobody.
    Info("GOLD").Set(7);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(GameResourcesMNTest, RecoveryCountsTheClosedTimeUpToItsCeiling) {
    StartManagers();
    GameResourceInfo& energy = Info("ENERGY");
    std::vector<double> heard;
    GameResourcesMN::AddEventResourceValueChanged(
        "ENERGY", [&](double change) { heard.push_back(change); }, false);
    // The table's energy earns 1 per 300 s up to 30. So 600 s give 2 and 75 s give a quarter,
    // while a week would give 2016 and is cut to 30. A value already above the ceiling is neither
    // raised nor pulled down.
    const struct {
        const char* Name;
        double Start;
        double SecondsClosed;
        double Expected;
    } cases[] = {
        {"600 s closed", 10, 600, 12},
        {"a quarter step", 10, 75, 10.25},
        {"a week closed stops at the ceiling", 10, 7 * 86400.0, 30},
        {"gifted above the ceiling: kept", 35, 3600, 35},
    };
    for (const auto& c : cases) {
        heard.clear();
        energy.Value = c.Start;
        energy.LastTimeRecovery = Engine::Time::UtcNow();
        AdvanceClock(c.SecondsClosed);
        energy.Recovery();
        EXPECT_NEAR(energy.Value, c.Expected, 1e-9) << c.Name;
        // The stamp moves to now even when nothing was added; otherwise time spent at the ceiling
        // would be paid out once the value drops.
        EXPECT_EQ(energy.LastTimeRecovery, Engine::Time::UtcNow()) << c.Name;
        // Listeners hear one change for a step that added something and none for a step that added
        // nothing.
        EXPECT_EQ(heard.size(), c.Expected > c.Start ? 1u : 0u) << c.Name;
    }

    // A resource without recovery never moves its stamp.
    GameResourceInfo& gold = Info("GOLD");
    const Engine::DateTime stamp = gold.LastTimeRecovery;
    AdvanceClock(3600);
    gold.Recovery();
    EXPECT_EQ(gold.LastTimeRecovery, stamp);
    EXPECT_EQ(gold.Value, 100);
}

TEST_F(GameResourcesMNTest, TheSavedRecordCarriesTheStampOfTheStepItSaved) {
    StartManagers();
    GameResourceInfo& energy = Info("ENERGY");
    energy.Value = 10;
    energy.LastTimeRecovery = Engine::Time::UtcNow();
    AdvanceClock(600);
    energy.Recovery();
    // Value and stamp must belong to the same step. A record holding 12 with the old stamp would
    // earn the same 600 s again on the next load and come out at 14.
    GameResourceInfo stored = Cached("ENERGY");
    EXPECT_EQ(stored.Value, 12);
    // Stored to the tenth of a microsecond.
    EXPECT_LT(std::chrono::abs(stored.LastTimeRecovery - energy.LastTimeRecovery),
              std::chrono::microseconds(1));

    // A restart right away loads that record: the 600 s already counted are not counted again.
    energy.Value = 0;
    // The live value was set to 0 first, so 12 can come only from the stored record. No time
    // passes before the Recovery call, which therefore adds nothing.
    energy.Load();
    energy.Recovery();
    EXPECT_NEAR(energy.Value, 12, 1e-9);
}

TEST_F(GameResourcesMNTest, ARecoveryWithoutAPositiveRateLogsOnceAndRecoversNothing) {
    auto data = GameTable();
    // An initial value of 5, no cap, and a recovery of 1 every 0 seconds: a rate that cannot be
    // divided out.
    data->GameResourceInfos.push_back(Template("BROKEN", 5, 0, 1, 0));
    LogCapture log;
    StartManagers(data);
    GameResourceInfo& broken = Info("BROKEN");
    // Such a resource does not count as recovering. The direct call, the frames and the reload
    // below each give it another chance to log or to change the value.
    EXPECT_FALSE(broken.IsRecovering());
    AdvanceClock(3600);
    broken.Recovery();
    Frames(5);
    GameResourcesMN::LoadResources();
    EXPECT_EQ(broken.Value, 5);
    EXPECT_EQ(CountLines(log, "Resource BROKEN recovers"), 1);
}

TEST_F(GameResourcesMNTest, WholeIncrementsStayExactPastWhatAFloatHolds) {
    StartManagers();
    // 16777216 is 2^24, where a float can no longer tell n from n + 1: kept as a float, the three
    // additions would leave the value where it was.
    Info("GOLD").Set(16777216);
    for (int i = 0; i < 3; ++i) GameResourcesMN::AdjustResource("GOLD", 1);
    EXPECT_EQ(Info("GOLD").Value, 16777219);
    EXPECT_EQ(Cached("GOLD").Value, 16777219);
    // The saved text must hold a JSON number, not a quoted one.
    EXPECT_TRUE(
        Engine::Json::Value::parse(Core::PlayFab::PlayFabMN::GetJsonUserData("GOLD"))["Value"].is_number());
}

TEST_F(GameResourcesMNTest, LoadingTakesTheStoredRecordOverTheTemplateAndStartsOneRecoveryLoop) {
    StartManagers();
    // A stored energy record whose tuning differs from the table's.
    GameResourceInfo stored = Template("ENERGY", 10, 0, 2, 300, 50);
    // 20 differs from the template's initial 10, so the check below can tell a loaded value from
    // an initial one.
    stored.Value = 20;
    stored.LastTimeRecovery = Engine::Time::UtcNow();
    Core::PlayFab::PlayFabMN::SetUserData("ENERGY", stored);
    // Counted after StartManagers, when the recovery loops already run. Two more loads must leave
    // the count as it is, or energy would be recovered by several loops at once.
    const size_t routines = _app->GetRuntime().LiveRoutineCount();
    GameResourcesMN::LoadResources();
    GameResourcesMN::LoadResources();
    EXPECT_EQ(_app->GetRuntime().LiveRoutineCount(), routines) << "the running loops are not doubled";

    GameResourceInfo& energy = Info("ENERGY");
    EXPECT_EQ(energy.Value, 20);
    EXPECT_EQ(energy.RecoveryValue, 2);
    EXPECT_EQ(energy.MaxValueRecovery, 50);
    EXPECT_TRUE(energy.IsRecovering());
    // The table's template is untouched by the live copy.
    EXPECT_EQ(_data->GameResourceInfos[4].RecoveryValue, 1);
    EXPECT_EQ(_data->GameResourceInfos[4].Value, 0);

    // The loop's next step, 300 s of game time after its first, adds what the record's tuning earned.
    for (int i = 0; i < 1300; ++i) _app->Step(0.25f);
    // 1300 steps of 0.25 s make 325 s, enough for one 300 s step. The record's rate of 2 gives 20
    // + 2 = 22, where the table's rate of 1 would give 21. The tolerance allows for the step
    // falling a few frames off the exact second.
    EXPECT_NEAR(energy.Value, 22, 0.05);

    // Resources never stored start at their initial value and are saved.
    EXPECT_EQ(Info("DIAMOND").Value, 5);
    EXPECT_EQ(Cached("DIAMOND").Value, 5);
}

TEST_F(GameResourcesMNTest, ListenersAreDroppedAtTheNextSceneLoadOrAllAtOnce) {
    StartManagers();
    int scene = 0, all = 0;
    GameResourcesMN::AddEventResourceValueChanged(
        "GOLD", [&](double) { ++scene; }, true);
    GameResourcesMN::AddEventResourceValueChanged(
        "GOLD", [&](double) { ++all; }, false);
    LogCapture log;
    // An unknown key is reported and the call returns normally.
    GameResourcesMN::AddEventResourceValueChanged(
        "NOPE", [](double) {}, false);
    EXPECT_TRUE(log.Contains("Dont have resource key: NOPE"));

    _app->GetRuntime().RegisterScene({"Empty", "Scenes/Empty", [](Engine::Runtime&) {}});
    _app->GetRuntime().LoadSceneAsync("Empty");
    // Two frames let the load finish, and with it the dropping of listeners added with true. The
    // adjustment then reaches just the one added with false.
    Frames(2);
    GameResourcesMN::AdjustResource("GOLD", 1);
    EXPECT_EQ(scene, 0);
    EXPECT_EQ(all, 1);

    GameResourcesMN::RemoveAllEventResourceValueChanged();
    GameResourcesMN::AdjustResource("GOLD", 1);
    EXPECT_EQ(all, 1);
}

TEST(GameResourcesData, TheLevelTables) {
    GameResourcesData data;
    data.ExpUpgradeLevels = {10, 20, 30};
    EXPECT_EQ(data.GetExpUpgradeLevels(0), 10);
    EXPECT_EQ(data.GetExpUpgradeLevels(2), 30);
    // An index outside the table, past the end or negative, gives the largest int, a requirement
    // that no int total can exceed.
    EXPECT_EQ(data.GetExpUpgradeLevels(3), 2147483647);
    EXPECT_EQ(data.GetExpUpgradeLevels(-1), 2147483647);

    // Unsorted rows: the last qualifying row in list order wins; below every row, the lowest-keyed row.
    data.LevelChangeMaxRecoveryEnergies = {{1, 30}, {10, 40}, {5, 35}};
    // Level 12 qualifies for all three rows and gets 35, from {5, 35}, because that row stands
    // last; the higher-keyed {10, 40} does not win. Level 0 qualifies for none and falls back to
    // the row with key 1. An empty table gives 0.
    const std::pair<int, int> cases[] = {{12, 35}, {7, 35}, {5, 35}, {4, 30}, {1, 30}, {0, 30}, {-3, 30}};
    for (auto [level, cap] : cases) EXPECT_EQ(data.GetMaxRecoveryEnergies(level), cap) << "level " << level;
    data.LevelChangeMaxRecoveryEnergies.clear();
    EXPECT_EQ(data.GetMaxRecoveryEnergies(3), 0);
}

TEST(GameResourcesData, ATableWithoutKeysOrWithAKeyTwiceIsRefused) {
    GameResourcesData data;
    data.GameResourceInfos = {Template("GOLD", 0), Template("", 0), Template("GOLD", 1)};
    Engine::ValidationReport report("resources.json");
    Validate(data, report);
    // One error for the empty key and one for the second GOLD; the first GOLD is accepted.
    EXPECT_EQ(report.Errors().size(), 2u);
}
