/*
 * Builds a whole match from the shipped data tables and plays it by simulated time through its
 * last stage to a win, checking stage log lines, the scenery node and the map unlock along the
 * way.
 */
#include "game/gameplay/gameplay/MatchSetup.h"

#include <gtest/gtest.h>

#include "tests/game/gameplay/MatchFixture.h"

using namespace MatchTest;
using Vantor::GamePlay::BattleData;
using Vantor::GamePlay::GamePlayController;
using Vantor::GamePlay::MatchSetup;

TEST_F(MatchFixture, AShippedMapPlaysItsStagesFromTheRealTables) {
    // The variable is set just for this load and cleared again, so later tests don't read the
    // shipped tables. The cache is emptied first because an asset cached earlier would be returned
    // in their place.
    setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
    Engine::Assets::ClearCache();
    auto data = BattleData::Load();
    unsetenv("VANTOR_DATA_DIR");
    ASSERT_TRUE(data.has_value());
    Vantor::Map::UIMapController::IndexCurrentMap = 1;
    Vantor::Map::UIMapController::IndexMapUnlock = 1;
    MatchSetup::Build(*runtime, *data);
    const auto& map = data->Maps->MapDatas[1];
    EXPECT_EQ(GamePlayController::MapData().Name, map.Name);
    GamePlayController::AdjustGoldBonus(0.5f);
    EXPECT_EQ(GamePlayController::GetMonsterGoldDrop(1), 9);  // 6 x 1.5
    GamePlayController::AdjustQuantityMonsters(1);            // one monster stays alive

    float total = 2.5f;
    for (const auto& row : map.MapStageEnemiesData) total += row.TotalTime;
    Seconds(total);
    EXPECT_TRUE(log.Contains("PrefabSystem initialized with 28 entries."));
    EXPECT_EQ(GamePlayController::CurrentStage(), static_cast<int>(map.MapStageEnemiesData.size()));
    EXPECT_EQ(StagesOf("Stage 3: 60 monsters of 3 kinds at level 8 over 25 s (big wave)"),
              std::vector<int>{3});
    EXPECT_EQ(StagesOf("Stage 5: boss boss_demon at level 12"), std::vector<int>{5});
    EXPECT_EQ(StagesOf("Pickup "), (std::vector<int>{2, 4}));  // every second stage
    EXPECT_NE(runtime->Find("map_crypt"), nullptr);            // the map's scenery
    EXPECT_FALSE(EndPanel().IsOpen());

    // Reaching the last stage did not win while one monster still counted as alive. Taking the
    // live count from 1 to 0 does, and winning map 1 moves the unlock index from 1 to 2.
    GamePlayController::AdjustQuantityKillMonsters(1);
    GamePlayController::AdjustQuantityMonsters(-1);
    EXPECT_TRUE(EndPanel().IsWin());
    EXPECT_EQ(Vantor::Map::UIMapController::IndexMapUnlock, 2);
}
