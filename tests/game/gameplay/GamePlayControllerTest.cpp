/*
 * Runs the match controller through short scripted maps and checks when stages start, when the
 * match is won, what pausing stops, and how counters, gold drops and map unlocks come out. The
 * fixture tests fill `maps`, then call BuildScene and StartMatch in that order. Stage timing is
 * read back from captured log lines, the rest from the controller's static accessors, the end
 * panel and the HUD. Where a match must not be won early, a live monster count above zero is held.
 */
#include "game/gameplay/gameplay/GamePlayController.h"

#include <gtest/gtest.h>

#include "game/gameplay/base/Rounding.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "tests/game/gameplay/MatchFixture.h"

using namespace MatchTest;
using Vantor::GamePlay::GamePlayController;
using Vantor::GamePlay::GamePlaySystemGroup;
using Vantor::Map::UIMapController;

namespace {

class StageLoopTest : public MatchFixture {};

std::vector<double> Relative(std::vector<double> times, double origin) {
    for (auto& t : times) t -= origin;
    return times;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    // ASSERT_EQ leaves only this helper, not the calling test; it keeps the loop from indexing
    // past the end of the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

}  // namespace

TEST_F(StageLoopTest, RowsStartAfterTheRegistryAndTwoSecondsThenOnTheirOwnTimes) {
    // Each row's time is the wait until the next one: the starts are 2, 2 + 3 = 5 and 5 + 5 = 10
    // seconds after the registry is ready, and the loop ends 4 seconds later, well inside the 20
    // played.
    auto map = MakeMap({3, 5, 4});
    map.MapStageBossesData.push_back({2, 7, "ogre", 1});
    map.MapStageBossesData.push_back({2, 9, "slime", 0});  // same stage: only the first spawns
    maps->MapDatas = {map};
    BuildScene();
    StartMatch();
    GamePlayController::AdjustQuantityMonsters(1);  // the field is never empty: no win
    Seconds(20);

    ASSERT_GT(readyAt, 0);
    ExpectNear(Relative(TimesOf("Stage 0: 5 monsters"), readyAt), {2.0}, 0.15);
    ExpectNear(Relative(TimesOf("Stage 1: 5 monsters"), readyAt), {5.0}, 0.15);
    ExpectNear(Relative(TimesOf("Stage 2: 5 monsters"), readyAt), {10.0}, 0.15);
    EXPECT_EQ(StagesOf("Stage 2: boss"), std::vector<int>{2});
    EXPECT_EQ(TimesOf("Stage 2: boss slime").size(), 0u);
    EXPECT_EQ(GamePlayController::CurrentStage(), 3);  // all rows played, the loop has ended
    EXPECT_EQ(GamePlayController::CurrentMapStageEnemyData(), nullptr);
    EXPECT_FALSE(EndPanel().IsOpen());
}

TEST_F(StageLoopTest, TheStageLoopWaitsForTheTemplateRegistry) {
    maps->MapDatas = {MakeMap({1, 1})};
    // Without baked templates the registry never reports ready. Six seconds would have been enough
    // for both rows, which need 2 + 1 + 1, so the silence comes from the waiting alone.
    BuildScene(false);
    StartMatch();
    Seconds(6);
    EXPECT_FALSE(Vantor::GamePlay::PrefabController::IsReady());
    EXPECT_TRUE(TimesOf("Stage ").empty());
    EXPECT_EQ(GamePlayController::CurrentStage(), 0);
}

TEST_F(StageLoopTest, AnEmptyFieldWinsAsTheLastRowStartsAndNotBefore) {
    maps->MapDatas = {MakeMap({3, 5, 4}), MakeMap({1})};
    BuildScene();
    StartMatch();
    // The last row starts about 10 seconds after the registry is ready. The extra 0.2 allows for
    // the registry's own start, so this stops short at 9.7 and the next second carries past it to
    // 10.7.
    Seconds(2.2f + 3 + 5 - 0.5f);
    EXPECT_FALSE(EndPanel().IsOpen());  // rows 0 and 1 started on an empty field too
    Seconds(1.0f);
    EXPECT_TRUE(EndPanel().IsOpen());
    EXPECT_TRUE(EndPanel().IsWin());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(GamePlaySystemGroup::Of(world).Enabled);
    EXPECT_EQ(UIMapController::IndexMapUnlock, 1);  // the win unlocked map 1
    EXPECT_TRUE(log.Contains("Map records saved: INDEX_CURRENT_MAP = 0, INDEX_MAP_UNLOCK = 1"));
}

TEST_F(StageLoopTest, OnTheLastStageTheLiveCountDecrementWinsOnceAndTheKillCountDoesNot) {
    // One row makes stage 0 the last stage as well. It starts after 2 seconds and lasts 10, so the
    // checks after 3 seconds fall inside it.
    maps->MapDatas = {MakeMap({10})};
    BuildScene();
    StartMatch();
    GamePlayController::AdjustQuantityMonsters(2);
    Seconds(3);
    ASSERT_EQ(GamePlayController::CurrentStage(), 0);
    ASSERT_FALSE(EndPanel().IsOpen());

    // Live and killed counts move from 2/0 to 1/1, then 1/2, then 0/2. The live count reaching
    // zero opens the panel; the kill total matching the two spawned monsters does not.
    GamePlayController::AdjustQuantityKillMonsters(1);
    GamePlayController::AdjustQuantityMonsters(-1);
    EXPECT_FALSE(EndPanel().IsOpen());
    GamePlayController::AdjustQuantityKillMonsters(1);
    EXPECT_FALSE(EndPanel().IsOpen());  // the last kill is counted while it still lives
    GamePlayController::AdjustQuantityMonsters(-1);
    EXPECT_TRUE(EndPanel().IsOpen());
    // Counter changes after the win (a spawn and a kill in the same frame) do not open the panel again.
    GamePlayController::AdjustQuantityMonsters(1);
    GamePlayController::AdjustQuantityMonsters(-1);
    GamePlayController::AdjustQuantityKillMonsters(1);
    EXPECT_EQ(EndPanel().OpenCount(), 1);
    EXPECT_EQ(GamePlayController::CurrentQuantityKillMonsters(), 3);
}

TEST_F(StageLoopTest, AMapWithoutRowsEndsTheLoopAndNeverWinsByItself) {
    maps->MapDatas = {MakeMap({})};
    BuildScene();
    StartMatch();
    Seconds(5);
    EXPECT_TRUE(TimesOf("Stage ").empty());
    EXPECT_FALSE(EndPanel().IsOpen());
}

TEST_F(StageLoopTest, PickupsAppearOnEveryPositiveMultipleOfTheirPeriod) {
    struct Case {
        float Period;
        std::vector<std::string> Pickups;
        std::vector<int> Stages;
    };
    // Stages are whole numbers, so a period of 2.5 shows only where its multiples are whole: 5, 10
    // and 15, not 2.5 or 7.5. Stage 0 is a multiple too but gets no pickup, and a period of 0
    // gives none at all.
    const Case cases[] = {
        {3.0f, {"heal", "skill"}, {3, 6, 9, 12, 15}},
        {2.5f, {"heal", "skill"}, {5, 10, 15}},
        {0.0f, {"heal", "skill"}, {}},
        {2.0f, {}, {}},  // no pickups to place: none, and the loop goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Period);
        runtime = std::make_unique<Engine::Runtime>();
        lines.clear();
        readyAt = -1;
        // Parentheses matter: braces would make a list of two rows, 16 and 1 seconds long.
        auto map = MakeMap(std::vector<float>(16, 1.0f));
        map.StagePerPickup = c.Period;
        map.PickupsData = c.Pickups;
        maps->MapDatas = {map};
        BuildScene();
        StartMatch();
        GamePlayController::AdjustQuantityMonsters(1);
        Seconds(2.5f + 16);
        EXPECT_EQ(StagesOf("Pickup "), c.Stages);
        EXPECT_EQ(StagesOf("Stage 15: 5 monsters"), std::vector<int>{15});  // every stage ran
        GamePlayController::AdjustQuantityMonsters(-1);
        EXPECT_TRUE(EndPanel().IsWin());
    }
}

TEST_F(StageLoopTest, TheClockAndTheStagesStandStillWhilePaused) {
    maps->MapDatas = {MakeMap({30, 30})};
    BuildScene();
    StartMatch();
    GamePlayController::AdjustQuantityMonsters(1);
    Seconds(5.05f);
    EXPECT_EQ(GamePlayController::CurrentTime(), 5);
    EXPECT_EQ(Vantor::GamePlay::UIGamePlayController::Instance()->TimeText(), "00:05");

    GamePlayController::SetPauseAll(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(GamePlaySystemGroup::Of(world).Enabled);
    Seconds(60);
    EXPECT_EQ(GamePlayController::CurrentTime(), 5);
    EXPECT_EQ(GamePlayController::CurrentStage(), 0);

    GamePlayController::SetPauseAll(false);
    EXPECT_TRUE(GamePlaySystemGroup::Of(world).Enabled);
    // The clock goes on from 5 to 35. Row 1 is due about 32 seconds into the match, 2 for the lead
    // and 30 for row 0, so it has started by now.
    Seconds(30);
    EXPECT_EQ(GamePlayController::CurrentTime(), 35);
    EXPECT_EQ(GamePlayController::CurrentStage(), 1);

    GamePlayController::SetPauseSystem(true);  // the systems only: time runs on
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GamePlaySystemGroup::Of(world).Enabled);
}

TEST_F(StageLoopTest, TheControllerStartsTheSystemsAndLeavesThemOffWhenItGoes) {
    maps->MapDatas = {MakeMap({30})};
    // Switched off first, so that finding it on below proves the controller did it.
    GamePlaySystemGroup::Of(world).Enabled = false;
    BuildScene();
    auto* controller = StartMatch();
    EXPECT_TRUE(GamePlaySystemGroup::Of(world).Enabled);
    // Time is stopped as a win or a pause would leave it; the controller must not hand that on to
    // the next scene.
    Engine::Time::SetTimeScale(0);
    controller->DestroyNode();
    Frames(1);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GamePlaySystemGroup::Of(world).Enabled);
}

TEST_F(StageLoopTest, AChosenMapOutsideTheListIsLoggedAndMapZeroPlayed) {
    maps->MapDatas = {MakeMap({1}, "first"), MakeMap({1}, "second")};
    for (int index : {2, -1, 1}) {
        runtime = std::make_unique<Engine::Runtime>();
        log.Clear();
        UIMapController::IndexCurrentMap = index;
        BuildScene();
        StartMatch();
        bool outside = index != 1;
        EXPECT_EQ(GamePlayController::MapData().Name, outside ? "first" : "second") << index;
        EXPECT_EQ(
            log.Contains(
                Engine::LogLevel::Error,
                fmt::format("GamePlayController: map index {} is outside the 2 maps; playing map 0", index)),
            outside)
            << index;
    }
}

TEST_F(StageLoopTest, CountersAndTheHudRefresh) {
    maps->MapDatas = {MakeMap({30})};
    BuildScene();
    StartMatch();
    EXPECT_EQ(GamePlayController::DistanceCollectLoot(), 1.0f);
    auto& hud = *Vantor::GamePlay::UIGamePlayController::Instance();
    int before = hud.SetUpCount();
    GamePlayController::AdjustGold(12);
    GamePlayController::AdjustRewardExp(2.5f);
    GamePlayController::AdjustGoldBonus(0.1f);
    GamePlayController::AdjustDistanceCollectLoot(0.5f);
    GamePlayController::AdjustQuantityBosses(1);  // no refresh
    GamePlayController::AdjustQuantityKillBosses(1);
    GamePlayController::AdjustExp(41);
    EXPECT_EQ(hud.SetUpCount(), before + 5);
    EXPECT_EQ(GamePlayController::Gold(), 12);
    EXPECT_FLOAT_EQ(GamePlayController::RewardExp(), 2.5f);
    EXPECT_FLOAT_EQ(GamePlayController::GoldBonus(), 0.1f);
    EXPECT_FLOAT_EQ(GamePlayController::DistanceCollectLoot(), 1.5f);
    EXPECT_EQ(GamePlayController::CurrentQuantityBosses(), 1);
    EXPECT_EQ(GamePlayController::CurrentQuantityKillBosses(), 1);
    EXPECT_EQ(GamePlayController::Level(), 0);  // without hero data the curve is empty
}

// A plain TEST without the fixture: no controller exists, so the adjustments have nothing to
// change and the getters give zero, null or an empty optional.
TEST(GamePlayControllerStatics, WithoutAMatchEverythingIsQuietAndZero) {
    GamePlayController::AdjustGold(5);
    GamePlayController::AdjustQuantityMonsters(-3);
    GamePlayController::CheckWinGame();
    EXPECT_EQ(GamePlayController::Gold(), 0);
    EXPECT_EQ(GamePlayController::GetMonsterGoldDrop(3), 0);
    EXPECT_EQ(GamePlayController::CurrentMapStageEnemyData(), nullptr);
    EXPECT_FALSE(GamePlayController::CurrentPickupData().has_value());
    EXPECT_EQ(GamePlayController::PlayerTransform(), nullptr);
}

TEST_F(StageLoopTest, GoldDropsCarryTheBonusRoundedHalfToEven) {
    maps->MapDatas = {MakeMap({30})};
    BuildScene();
    StartMatch();
    struct Case {
        float BaseGold;
        float Bonus;
        int Gold;
    };
    // The products are 10.5, 13.5, 5, 5.5 and 4.5. Rounding halves up would give 11 and 5 for the
    // first and last; here they go to the even 10 and 4.
    for (const Case c :
         {Case{7, 0.5f, 10}, Case{9, 0.5f, 14}, Case{5, 0.0f, 5}, Case{5, 0.1f, 6}, Case{3, 0.5f, 4}}) {
        monsters->SetDropCoefficients(4, 0.2f, 0.5f, 0.6f, c.BaseGold, 0.0f);
        // The adjustment adds to the stored bonus, so the difference is passed to land on the
        // case's own value.
        GamePlayController::AdjustGoldBonus(c.Bonus - GamePlayController::GoldBonus());
        EXPECT_EQ(GamePlayController::GetMonsterGoldDrop(4), c.Gold) << c.BaseGold << " x " << 1 + c.Bonus;
    }
    // The bonus is still 0.5 from the last case. The expected values fit a coefficient times the
    // level to a power: 4 x 9^0.2 = 6.2 rounds to 6, where the bonus would have made it 9, and 0.5
    // x 9^0.6 = 1.869 stays unrounded.
    monsters->SetDropCoefficients(4, 0.2f, 0.5f, 0.6f, 5, 0.3f);
    EXPECT_EQ(GamePlayController::GetMonsterExpDrop(9), 6);  // no bonus on experience
    EXPECT_NEAR(GamePlayController::GetMonsterRewardExpDrop(9), 1.869f, 0.001f);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double Value;
        int Rounded;
    };
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{10.5, 10}, Case{13.5, 14}, Case{-2.5, -2},
                         Case{-3.5, -4}, Case{9.976, 10}, Case{0.4999, 0}, Case{1.5001, 2}, Case{0, 0}})
        EXPECT_EQ(Vantor::GamePlay::RoundHalfToEven(c.Value), c.Rounded) << c.Value;
}

TEST_F(StageLoopTest, UnlockMapRaisesOnlyTheHighestUnlockedMapBelowTheLast) {
    maps->MapDatas = {MakeMap({30}), MakeMap({30}), MakeMap({30})};
    BuildScene();
    auto* controller = StartMatch();
    struct Case {
        int Current, Unlock;
        bool Result;
        int UnlockAfter;
    };
    // A map is unlocked only when the current one is the highest unlocked and another follows: 1/1
    // gives 2, while 1/2 has it already and 2/2 is the last of three.
    for (const Case c : {Case{0, 0, true, 1}, Case{1, 1, true, 2}, Case{1, 2, false, 2}, Case{0, 2, false, 2},
                         Case{2, 2, false, 2}}) {
        log.Clear();
        UIMapController::IndexCurrentMap = c.Current;
        UIMapController::IndexMapUnlock = c.Unlock;
        EXPECT_EQ(controller->UnlockMap(), c.Result) << c.Current << "/" << c.Unlock;
        EXPECT_EQ(UIMapController::IndexMapUnlock, c.UnlockAfter);
        EXPECT_EQ(log.Contains("Map records saved"), c.Result);
    }
}
