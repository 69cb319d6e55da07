/*
 * Plays matches from hand-made map data and follows a stage row from its spawners to the monsters
 * and bosses they create. Each test puts its map into the table before it builds the scene, then
 * starts the match and advances time, and counts entities in the world. Rows that cannot spawn
 * must leave nothing behind. Other tests call the spawn helpers directly to check edge positions
 * and stat scaling, and the last two look at the walls round a boss stage.
 */
#include "game/gameplay/monster/MonsterSpawnerSystem.h"

#include <gtest/gtest.h>

#include "ecs/Transform.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/monster/MonsterSpawnerComponent.h"
#include "game/gameplay/pet/PetSpawnerSystem.h"
#include "tests/game/gameplay/MatchFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;
using Vantor::Monster::MonstersController;
using Vantor::Monster::MonsterSpawnerComponent;
using Vantor::Monster::MonsterSpawnerSystem;

namespace {

class MonsterSpawnerTest : public MatchFixture {
protected:
    int Monsters() { return world.Query().All<MonsterTagComponent>().Build().Count(); }
    int Spawners() { return world.Query().All<MonsterSpawnerComponent>().Build().Count(); }
    // Advances until the controller counts a monster. It gives up without a failure once worldTime
    // reaches 30, so a stage that never spawns shows up in the caller's own expectations.
    void WaitForStage() {
        while (GamePlayController::CurrentQuantityMonsters() == 0 && worldTime < 30) Play(STEP);
    }
    // A match whose first stage is an ogre boss alone, with walls of `size` at 2 pieces per unit.
    void StartBossStage(Map::Vector2 size) {
        Map::MapData map = MakeMap({100, 100});
        // An enemy count of 0 empties the first row, so the boss is the only monster. The second
        // row lies far enough off not to begin during these tests.
        map.MapStageEnemiesData[0].EnemyCount = 0;
        map.MapStageBossesData.push_back({0, 3, "ogre", 1});
        map.SizeWallBoss = size;
        map.ObjectWallEachCell = 2;
        map.WallBoss = "wall_stone";
        maps->MapDatas = {map};
        BuildScene();
        StartMatch();
        WaitForStage();
    }
};

}  // namespace

TEST_F(MonsterSpawnerTest, ARowSplitsItsCountOverOneSpawnerPerKindEmittingAcrossTheStageTime) {
    Map::MapData map = MakeMap({30, 100});
    map.MapStageEnemiesData[0].EnemyCount = 10;  // three kinds: 3 each, the remainder dropped
    map.MapStageEnemiesData[0].MonstersData = {"slime", "slime", "slime"};
    map.MapStageEnemiesData[0].MonsterIndexes = {0, 0, 0};
    maps->MapDatas = {map};
    BuildScene();
    StartMatch();
    WaitForStage();
    EXPECT_EQ(Monsters(), 3);  // the first of each spawner at once
    EXPECT_EQ(Spawners(), 3);
    // Each spawner spreads 3 monsters over the row's 30 s, one every 10 s. These waits add up to
    // 9.8, 10.2, 20.2 and 25.2 s after the first emission, so they check both sides of the 10 s
    // mark and then the time after the last one.
    Play(9.8f);
    EXPECT_EQ(Monsters(), 3);
    Play(0.4f);
    EXPECT_EQ(Monsters(), 6);  // 10 s
    Play(10.0f);
    EXPECT_EQ(Monsters(), 9);  // 20 s, the last
    Play(5.0f);                // the next row begins at 30 s
    EXPECT_EQ(Monsters(), 9);
    EXPECT_EQ(Spawners(), 0);  // gone after their last emission
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 9);
}

TEST_F(MonsterSpawnerTest, RowsThatCannotSpawnAreDataErrorsNotCrashes) {
    Map::MapData map = MakeMap({30, 30});       // not the last row, or the empty field would be won
    // 2 / 3 is 0 in whole numbers, so each of the three spawners is made with nothing to emit.
    map.MapStageEnemiesData[0].EnemyCount = 2;  // fewer than kinds: spawners of 0
    map.MapStageEnemiesData[0].MonstersData = {"slime", "slime", "slime"};
    map.MapStageEnemiesData[0].MonsterIndexes = {0, 0, 0};
    maps->MapDatas = {map};
    BuildScene();
    StartMatch();
    // A fixed wait, because WaitForStage would run on to its 30 s limit when no monster ever
    // comes.
    Play(4.0f);
    EXPECT_EQ(Monsters(), 0);
    EXPECT_EQ(Spawners(), 0);  // the three empty spawners went on their first update
}

TEST_F(MonsterSpawnerTest, ARowWithoutKindsIsADataError) {
    Map::MapData noKinds = MakeMap({30});
    noKinds.MapStageEnemiesData[0].MonstersData.clear();
    noKinds.MapStageEnemiesData[0].MonsterIndexes.clear();
    maps->MapDatas = {noKinds};
    BuildScene();
    StartMatch();
    Play(4.0f);
    EXPECT_EQ(Spawners(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "names no monster kinds"));
}

TEST_F(MonsterSpawnerTest, SpawnPointsLieOneUnitBeyondTheEdgeTheDrawPicks) {
    // These corners are static and are set here to give known edges. For the top case, halfway
    // along -3 to 3 is x = 0, and one unit above 5 is y = 6.
    MonsterSpawnerSystem::PositionScreenMin = {-3, -5, 0};
    MonsterSpawnerSystem::PositionScreenMax = {3, 5, 0};
    struct Case {
        float R, Along;
        Ecs::float3 Expected;
    };
    // R picks the side by quarters, and a value exactly on a bound belongs to the side that begins
    // there. The last case checks that 1.0, the end of the range, still gives the right side.
    const Case cases[] = {
        {0.0f, 0.5f, {0, 6, 0}},     // top
        {0.25f, 0.0f, {-3, -6, 0}},  // exactly 0.25: bottom
        {0.5f, 1.0f, {-4, 5, 0}},    // left
        {0.75f, 0.5f, {4, 0, 0}},    // exactly 0.75: right
        {1.0f, 0.0f, {4, -5, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonsterSpawnerSystem::SpawnPositionOnEdge(c.R, c.Along), c.Expected) << c.R;
}

TEST_F(MonsterSpawnerTest, TheArchetypeScalesStatsButNotSizeAndPetsTakeTheirShare) {
    BuildScene();
    Play(0.3f);
    ASSERT_TRUE(PrefabController::IsReady());
    // The table is changed after the prefabs are ready, and the spawns below must still show the
    // new values.
    monsters->MonstersData[0].Status.Size = 1.5f;
    monsters->MonstersData[0].Status.Damage = 8;
    Core::ECS::EntityManagerEntityWriter writer(world);
    Ecs::Entity none =
        MonsterSpawnerSystem::BaseSpawnMonster(writer, 99, {0, 0, 0}, 0, TypePrefab::MonsterAura, true, 1, 1);
    EXPECT_TRUE(none.IsNull());  // a kind the table lacks: nothing made
    Ecs::Entity big = MonsterSpawnerSystem::BaseSpawnMonster(writer, 0, {2, 3, 0}, 0, TypePrefab::MonsterAura,
                                                             true, 2.0f, 3.0f);
    ASSERT_FALSE(big.IsNull());
    EXPECT_EQ(world.GetComponent<Ecs::LocalTransform>(big).Scale, 3.0f);  // Size 1.5 x percentScale 2
    EXPECT_EQ(world.GetComponent<Ecs::LocalTransform>(big).Position, Ecs::float3(2, 3, 0));
    // Damage 8 times the stat factor 3. The factor 2 goes into the scale alone, so mixing up the
    // two arguments would give 16 here.
    EXPECT_EQ(world.GetComponent<StatusComponent>(big).CurrentStatus.Damage, 24.0f);
    EXPECT_EQ(world.GetComponent<TargetableComponent>(big).TargetEntity, big);

    Ecs::Entity pet = Vantor::Pet::PetSpawnerSystem::SpawnPet(writer, 0, {0, 0, 0}, 0, 0.5f);
    // The share of 0.5 has to reach the current, base and max status alike: Damage 8 becomes 4 in
    // MaxStatus, while the scale keeps the full Size of 1.5.
    const auto& status = world.GetComponent<StatusComponent>(pet);
    EXPECT_EQ(status.CurrentStatus.Hp, 5.0f);
    EXPECT_EQ(status.BaseStatus.Hp, 5.0f);
    EXPECT_EQ(status.MaxStatus.Damage, 4.0f);
    EXPECT_EQ(world.GetComponent<Ecs::LocalTransform>(pet).Scale, 1.5f);  // full size
    EXPECT_TRUE(world.HasComponent<PetTagComponent>(pet));
    EXPECT_FALSE(world.HasComponent<MonsterTagComponent>(pet));
}

TEST_F(MonsterSpawnerTest, ABossComesAloneBehindWallsThatFallWithTheLastBoss) {
    StartBossStage({9, 14});
    Play(5.0f);
    EXPECT_EQ(Monsters(), 1);
    EXPECT_EQ(world.Query().All<BossTagComponent>().Build().Count(), 1);
    EXPECT_EQ(GamePlayController::CurrentQuantityBosses(), 1);
    // The size of 9 x 14 at 2 pieces per unit gives 18 x 28 cells. A row of 18 cells has 19 posts
    // with both corners; a side of 28 has 29, less the two corners the rows already hold, which
    // leaves 27. The first piece stands at the bottom left corner, half the size from the centre.
    auto& manager = *MonstersController::Instance();
    // 18 x 28 cells: 19 pieces along the bottom and the top, 27 up each side.
    ASSERT_EQ(manager.Walls().size(), 2u * 19u + 2u * 27u);
    EXPECT_EQ(manager.Walls()[0]->WorldPosition(), glm::vec3(-4.5f, -7.0f, 0.0f));
    EXPECT_NEAR(manager.Walls()[0]->LocalScale.x, 0.4f, 1e-6);

    MonstersController::CheckDestroyWall();  // a boss still alive: they stand
    EXPECT_EQ(manager.Walls().size(), 92u);
    // The two counters change here as for a killed boss. The walls must then be gone without
    // another direct call to CheckDestroyWall.
    GamePlayController::AdjustQuantityBosses(-1);
    GamePlayController::AdjustQuantityKillBosses(1);
    EXPECT_TRUE(manager.Walls().empty());
}

TEST_F(MonsterSpawnerTest, AWallSideOfNoPiecesIsADataErrorAndNoWalls) {
    // 0.2 units at 2 pieces per unit come to 0.4 of a piece, so the sides have no whole cell to
    // build.
    StartBossStage({9, 0.2f});
    EXPECT_TRUE(MonstersController::Instance()->Walls().empty());
    EXPECT_TRUE(log.Contains("no walls"));
}
