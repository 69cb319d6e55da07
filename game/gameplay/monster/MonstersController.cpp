/*
 * Feeds the battle with spawner entities and manages the boss arena. A stage row or boss row
 * becomes one or more spawners in the default world, and the spawner system later emits the
 * creatures from them, so nothing here builds a creature directly. The boss path also raises walls
 * around the hero's current position; the list of wall pieces doubles as the flag that they stand,
 * and must be emptied before new ones can be built. Table lookups go through the single manager
 * instance and its table.
 */
#include "game/gameplay/monster/MonstersController.h"

#include <cmath>
#include <stdexcept>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/gameplay/BattleMaterials.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/monster/MonsterSpawnerComponent.h"

namespace Vantor::Monster {

using GamePlay::GamePlayController;
using GamePlay::PrefabController;
using GamePlay::TypePrefab;

bool MonstersController::CreateSpawner(int monsterIndex, int level, float spawnRate, int maxSpawnCount) {
    GamePlay::PrefabComponent empty;
    if (!PrefabController::TryGetPrefabComponent(TypePrefab::Empty, empty)) return false;
    Ecs::World& world = Engine::DefaultWorld::Get();
    Ecs::Entity spawner = world.Instantiate(empty.Prefab);
    // The trailing zeros are the emitted count and the timer; a timer of 0 makes the first
    // emission fall on the spawner's first update.
    world.AddComponent(spawner,
                       MonsterSpawnerComponent{monsterIndex, level, spawnRate, maxSpawnCount, 0, 0.0f});
    return true;
}

void MonstersController::SpawnMonsters() {
    if (!HasInstance()) return;
    const auto* row = GamePlayController::CurrentMapStageEnemyData();
    if (!row) return;
    Engine::Log::Info("Stage {}: {} monsters of {} kinds at level {} over {} s{}",
                      GamePlayController::CurrentStage(), row->EnemyCount, row->MonstersData.size(),
                      row->LevelEnemy, row->TotalTime, row->IsBigWave ? " (big wave)" : "");
    const int kinds = static_cast<int>(row->MonsterIndexes.size());
    // Also guards the integer division below, which has no result for zero kinds.
    if (kinds == 0) {
        Engine::Log::Error("Stage {}: the row names no monster kinds", GamePlayController::CurrentStage());
        return;
    }
    // Every kind gets the same share and rate, and the spawners run side by side: 20 creatures of
    // 4 kinds over 30 s give 5 per kind, one every 6 s, at about 0, 6, 12, 18 and 24 s.
    const int each = row->EnemyCount / kinds;
    // A spawner of 0 creatures emits nothing and goes on its first update; keep its rate finite.
    const float rate = each > 0 ? row->TotalTime / static_cast<float>(each) : row->TotalTime;
    // A failed creation ends the method without the banner; spawners already made for earlier
    // kinds stay.
    for (int index : row->MonsterIndexes)
        if (!CreateSpawner(index, row->LevelEnemy, rate, each)) return;
    if (row->IsBigWave) {
        Engine::Log::Info("Warning: a big wave is coming");
        if (auto* banner = Instance()->_uiPopupBigWave.Get()) banner->Show();
    }
}

void MonstersController::SpawnBoss() {
    auto self = Instance();
    if (!self.IsAlive()) return;
    const auto* boss = GamePlayController::CurrentMapStageBossData();
    if (!boss) return;
    Engine::Log::Info("Stage {}: boss {} at level {}", GamePlayController::CurrentStage(), boss->MonsterData,
                      boss->LevelBoss);
    // With a single creature the rate of 1 s matters only as the delay before another try when the
    // build fails.
    if (!CreateSpawner(boss->MonsterIndex, boss->LevelBoss, 1.0f, 1)) return;
    Engine::Log::Info("Warning: a boss is coming");
    if (auto* banner = self->_uiPopupBoss.Get()) banner->Show();
    self->CreatWallBoss();
}

void MonstersController::CreatWallBoss() {
    if (!_walls.empty()) return;
    const Map::MapData& map = GamePlayController::MapData();
    const float w = map.SizeWallBoss.X, h = map.SizeWallBoss.Y,
                e = static_cast<float>(map.ObjectWallEachCell);
    // Rounding down gives whole pieces, and the step is then stretched to fill the side: a width
    // of 10.5 at 1 per unit gives 10 steps of 1.05. A side that rounds to 0 is refused below, as
    // the step would divide by zero.
    const int nx = static_cast<int>(std::floor(w * e)), ny = static_cast<int>(std::floor(h * e));
    if (nx <= 0 || ny <= 0 || map.WallBoss.empty()) {
        Engine::Log::Error(
            "Map {}: the boss wall needs a wall piece and at least one piece per side (size {} x {}, "
            "{} per unit); no walls",
            map.Name, w, h, map.ObjectWallEachCell);
        return;
    }
    Engine::Node* hero = GamePlayController::PlayerTransform();
    const glm::vec3 p = hero ? hero->WorldPosition() : glm::vec3(0.0f);
    const float stepX = w / static_cast<float>(nx), stepY = h / static_cast<float>(ny);
    const float left = p.x - w * 0.5f, bottom = p.y - h * 0.5f;
    Engine::Runtime& runtime = GetNode().GetRuntime();
    auto wall = [&](float x, float y) {
        Engine::Node* piece = runtime.CreateNode(map.WallBoss);
        piece->LocalPosition = glm::vec3(x, y, 0.0f);
        piece->LocalScale = glm::vec3(stepX - 0.1f, stepY - 0.1f, 1.0f);
        _walls.emplace_back(piece);
    };
    // Bottom and top rows run from 0 to nx inclusive and so own the corners; the side columns
    // below skip both ends to avoid doubled pieces. With nx = 20 and ny = 12 that makes 42 + 22 =
    // 64 pieces.
    for (int i = 0; i <= nx; ++i) {
        wall(left + stepX * static_cast<float>(i), bottom);
        wall(left + stepX * static_cast<float>(i), bottom + h);
    }
    for (int j = 1; j <= ny - 1; ++j) {
        wall(left, bottom + stepY * static_cast<float>(j));
        wall(left + w, bottom + stepY * static_cast<float>(j));
    }
    // Under the manager's own object, each piece keeps its place in the world.
    for (auto& piece : _walls) {
        // Read before reparenting: the value was set as a world coordinate, and under the manager
        // the same local position would be offset by the manager's own transform.
        const glm::vec3 at = piece->LocalPosition;
        piece->SetParent(&GetNode());
        piece->SetWorldPosition(at);
    }
}

void MonstersController::CheckDestroyWall() {
    auto self = Instance();
    if (!self.IsAlive() || GamePlayController::CurrentQuantityBosses() > 0) return;
    for (auto& piece : self->_walls)
        if (piece.IsAlive()) piece->Destroy();
    // Clearing matters even when the pieces are already dead, since a non-empty list keeps the
    // next boss from getting walls.
    self->_walls.clear();
}

const MonsterData& MonstersController::GetMonsterData(int index) {
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_monsterDataSo)
        throw std::out_of_range("no monster table in the scene");
    return instance->_monsterDataSo->GetMonsterData(index);
}

std::shared_ptr<const Engine::Material> MonstersController::GetMaterial(int index) {
    return GamePlay::BattleMaterials::Get(GetMonsterData(index).AnimationTexture2D);
}

int MonstersController::GetIndexGolemData() {
    auto instance = Instance();
    // Unlike GetMonsterData, a missing manager or table is answered with -1 rather than an
    // exception, so callers have to test the index.
    if (!instance.IsAlive() || !instance->_monsterDataSo) return -1;
    return instance->_monsterDataSo->GetIndexGolemData();
}

}  // namespace Vantor::Monster
