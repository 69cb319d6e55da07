#include "game/gameplay/monster/MonstersController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/gameplay/gameplay/GamePlayController.h"

namespace Vantor::Monster {

using GamePlay::GamePlayController;

void MonstersController::SpawnMonsters() {
    if (!HasInstance()) return;
    const auto* row = GamePlayController::CurrentMapStageEnemyData();
    if (!row) return;
    Engine::Log::Info("Stage {}: {} monsters of {} kinds at level {} over {} s{}",
                      GamePlayController::CurrentStage(), row->EnemyCount, row->MonstersData.size(),
                      row->LevelEnemy, row->TotalTime, row->IsBigWave ? " (big wave)" : "");
}

void MonstersController::SpawnBoss() {
    if (!HasInstance()) return;
    const auto* boss = GamePlayController::CurrentMapStageBossData();
    if (!boss) return;
    Engine::Log::Info("Stage {}: boss {} at level {}", GamePlayController::CurrentStage(), boss->MonsterData,
                      boss->LevelBoss);
}

void MonstersController::CheckDestroyWall() {}

const MonsterData& MonstersController::GetMonsterData(int index) {
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_monsterDataSo)
        throw std::out_of_range("no monster table in the scene");
    return instance->_monsterDataSo->GetMonsterData(index);
}

int MonstersController::GetIndexGolemData() {
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_monsterDataSo) return -1;
    return instance->_monsterDataSo->GetIndexGolemData();
}

}  // namespace Vantor::Monster
