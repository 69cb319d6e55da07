#pragma once
// MapData: one map of the game: the stage rows that drive the stage loop, its boss rows, pickups and boss
// wall, and its look on the hub. Monsters and pickups are named by the Id of their table entry; loading the
// map table resolves those names to table positions.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Vantor::Map {

struct Vector2 {
    float X = 0.0f;
    float Y = 0.0f;
    bool operator==(const Vector2&) const = default;
};
VANTOR_JSON(Vector2, X, Y)

// One stage: row i of a map is stage i.
struct MapStageEnemyData {
    int EnemyCount = 0;      // monsters of the stage over all kinds
    float TotalTime = 0.0f;  // seconds the stage lasts and over which its spawners spread
    int LevelEnemy = 0;
    std::vector<std::string> MonstersData;  // the kinds, by monster Id; one spawner each
    bool IsBigWave = false;

    std::vector<int> MonsterIndexes;  // resolved: monster table position of each kind
};
VANTOR_JSON(MapStageEnemyData, EnemyCount, TotalTime, LevelEnemy, MonstersData, IsBigWave)

// A boss that spawns at the start of stage StageAppear (0-based).
struct MapStageBossData {
    int StageAppear = 0;
    int LevelBoss = 0;
    std::string MonsterData;  // the boss kind, by monster Id

    int MonsterIndex = -1;  // resolved: monster table position
};
VANTOR_JSON(MapStageBossData, StageAppear, LevelBoss, MonsterData)

struct MapData {
    std::string Name;
    std::string Description;
    std::string Icon;  // sprite name
    bool IsNew = false;
    int EnergyPlay = 10;
    std::string Map;  // battle scenery template made at match start
    Vector2 SizeWallBoss;
    int ObjectWallEachCell = 0;  // wall pieces per unit of wall length
    std::string WallBoss;        // wall piece template
    std::vector<MapStageEnemyData> MapStageEnemiesData;
    std::vector<MapStageBossData> MapStageBossesData;
    std::vector<std::string> PickupsData;  // by pickup Id
    float StagePerPickup = 0.0f;           // pickup period in stages; 0: no pickups
    std::string SkeletonDataAssetBoss;
    std::string SkinNameBoss;

    std::vector<int> PickupIndexes;  // resolved: pickup table position of each entry of PickupsData
};
VANTOR_JSON(MapData, Name, Description, Icon, IsNew, EnergyPlay, Map, SizeWallBoss, ObjectWallEachCell,
            WallBoss, MapStageEnemiesData, MapStageBossesData, PickupsData, StagePerPickup,
            SkeletonDataAssetBoss, SkinNameBoss)

}  // namespace Vantor::Map
