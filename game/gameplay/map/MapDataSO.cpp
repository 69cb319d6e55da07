/*
 * Links the map table to the monster and pickup tables and checks its numbers. Prepare loads the
 * two named tables and hands them to Resolve, which turns Ids into table positions stored beside
 * the names. Validate reads only the authored values, not the resolved positions. Problems go into
 * the report and the loops carry on, so one load can list many mistakes, each with the path of its
 * field.
 */
#include "game/gameplay/map/MapDataSO.h"

#include <cmath>

namespace Vantor::Map {

void Resolve(MapDataSO& maps, const Monster::MonsterDataSO& monsters, const Pickup::PickupDataSO& pickups,
             Engine::ValidationReport& report) {
    for (size_t m = 0; m < maps.MapDatas.size(); ++m) {
        MapData& map = maps.MapDatas[m];
        std::string field = fmt::format("MapDatas[{}]", m);
        for (size_t s = 0; s < map.MapStageEnemiesData.size(); ++s) {
            auto& row = map.MapStageEnemiesData[s];
            // Cleared first, so resolving the same table again does not append a second set of
            // positions.
            row.MonsterIndexes.clear();
            for (size_t k = 0; k < row.MonstersData.size(); ++k) {
                int index = monsters.IndexOf(row.MonstersData[k]);
                if (index < 0)
                    report.Error(fmt::format("{}.MapStageEnemiesData[{}].MonstersData[{}]", field, s, k),
                                 "no monster \"{}\" in {}", row.MonstersData[k], maps.MonsterTable);
                // An unknown name is reported but its negative index is still stored, which keeps
                // MonsterIndexes[k] in step with MonstersData[k].
                row.MonsterIndexes.push_back(index);
            }
        }
        for (size_t b = 0; b < map.MapStageBossesData.size(); ++b) {
            auto& boss = map.MapStageBossesData[b];
            // A boss row names a single kind, so its position is overwritten in place; a negative
            // value marks an unknown name.
            boss.MonsterIndex = monsters.IndexOf(boss.MonsterData);
            if (boss.MonsterIndex < 0)
                report.Error(fmt::format("{}.MapStageBossesData[{}].MonsterData", field, b),
                             "no monster \"{}\" in {}", boss.MonsterData, maps.MonsterTable);
        }
        // Same rule as for the stage rows: one position per name, in the same order, negative
        // where the name is unknown.
        map.PickupIndexes.clear();
        for (size_t p = 0; p < map.PickupsData.size(); ++p) {
            int index = pickups.GetIndex(map.PickupsData[p]);
            if (index < 0)
                report.Error(fmt::format("{}.PickupsData[{}]", field, p), "no pickup \"{}\" in {}",
                             map.PickupsData[p], maps.PickupTable);
            map.PickupIndexes.push_back(index);
        }
    }
}

void Prepare(MapDataSO& maps, Engine::ValidationReport& report) {
    auto monsters = Engine::Assets::Load<Monster::MonsterDataSO>(maps.MonsterTable);
    if (!monsters) report.Error("MonsterTable", "table \"{}\" did not load", maps.MonsterTable);
    // Loaded even if the monster table failed, so both failures show up in the same report.
    auto pickups = Engine::Assets::Load<Pickup::PickupDataSO>(maps.PickupTable);
    if (!pickups) report.Error("PickupTable", "table \"{}\" did not load", maps.PickupTable);
    // Resolving needs both tables. If either is absent, no positions are written and the names are
    // not checked.
    if (monsters && pickups) Resolve(maps, *monsters, *pickups, report);
}

void Validate(const MapDataSO& maps, Engine::ValidationReport& report) {
    if (maps.MapDatas.empty()) report.Error("MapDatas", "is empty; the game needs at least one map");
    for (size_t m = 0; m < maps.MapDatas.size(); ++m) {
        const MapData& map = maps.MapDatas[m];
        // Prefix of the reported paths, such as MapDatas[2].MapStageEnemiesData[0].EnemyCount.
        std::string field = fmt::format("MapDatas[{}]", m);
        if (map.EnergyPlay < 0)
            report.Error(field + ".EnergyPlay", "must not be negative, got {}", map.EnergyPlay);
        // NaN compares false with everything, so the sign test alone would let it through;
        // isfinite catches it and the infinities.
        if (!std::isfinite(map.StagePerPickup) || map.StagePerPickup < 0)
            report.Error(field + ".StagePerPickup", "must be 0 or more, got {}", map.StagePerPickup);
        for (size_t s = 0; s < map.MapStageEnemiesData.size(); ++s) {
            const auto& row = map.MapStageEnemiesData[s];
            std::string at = fmt::format("{}.MapStageEnemiesData[{}]", field, s);
            if (row.EnemyCount < 0)
                report.Error(at + ".EnemyCount", "must not be negative, got {}", row.EnemyCount);
            // A stage with no enemies may leave its kinds empty; a stage with enemies needs at
            // least one kind to spawn.
            if (row.EnemyCount > 0 && row.MonstersData.empty())
                report.Error(at + ".MonstersData", "is empty, but the stage has {} enemies", row.EnemyCount);
            if (!std::isfinite(row.TotalTime) || row.TotalTime < 0)
                report.Error(at + ".TotalTime", "must be 0 or more seconds, got {}", row.TotalTime);
            if (row.LevelEnemy < 0)
                report.Error(at + ".LevelEnemy", "must not be negative, got {}", row.LevelEnemy);
        }
        for (size_t b = 0; b < map.MapStageBossesData.size(); ++b) {
            const auto& boss = map.MapStageBossesData[b];
            std::string at = fmt::format("{}.MapStageBossesData[{}]", field, b);
            // Stages count from 0, so a map with 5 stage rows accepts 0 to 4. A map with bosses
            // but no stage rows fails here for each boss.
            if (boss.StageAppear < 0 ||
                static_cast<size_t>(boss.StageAppear) >= map.MapStageEnemiesData.size())
                report.Error(at + ".StageAppear", "stage {} is not one of the map's {} stages",
                             boss.StageAppear, map.MapStageEnemiesData.size());
            if (boss.LevelBoss < 0)
                report.Error(at + ".LevelBoss", "must not be negative, got {}", boss.LevelBoss);
        }
        // Maps without bosses may leave the wall settings at their zero defaults. With bosses, a
        // side of 0.5 at density 1 gives floor(0.5) = 0 pieces and is reported, while density 2
        // gives 1 and passes. The size is tested first, so a bad size is not reported a second
        // time as a density problem.
        if (!map.MapStageBossesData.empty()) {
            // The boss wall divides its sides into floor(length x density) pieces: at least one per side.
            if (!(map.SizeWallBoss.X > 0) || !(map.SizeWallBoss.Y > 0))
                report.Error(field + ".SizeWallBoss", "must be above 0 on both axes for a map with bosses");
            else if (std::floor(map.SizeWallBoss.X * static_cast<float>(map.ObjectWallEachCell)) < 1 ||
                     std::floor(map.SizeWallBoss.Y * static_cast<float>(map.ObjectWallEachCell)) < 1)
                report.Error(field + ".ObjectWallEachCell", "gives no wall piece on a side of {} x {}",
                             map.SizeWallBoss.X, map.SizeWallBoss.Y);
        }
    }
}

}  // namespace Vantor::Map
