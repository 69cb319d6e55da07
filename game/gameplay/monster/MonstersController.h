#pragma once
// MonstersController: the battle scene's monster manager: turns the current stage row into spawners, starts
// a stage's boss, removes the boss wall when no boss is left, and answers lookups in the monster table.
// The spawning itself is still to come: the stage entry points only log what they would start.
#include <memory>

#include "game/core/scripts/Singleton.h"
#include "game/gameplay/monster/MonsterDataSO.h"

namespace Vantor::Monster {

class MonstersController : public Core::DesignPattern::Singleton<MonstersController> {
public:
    // Scene setting: the monster table (the same one the match controller holds).
    void SetMonsterData(std::shared_ptr<const MonsterDataSO> data) { _monsterDataSo = std::move(data); }

    // Called by the stage loop at the start of each stage, in this order.
    static void SpawnMonsters();
    static void SpawnBoss();
    // Called whenever the killed-boss count changes.
    static void CheckDestroyWall();

    // The entry at `index`; throws std::out_of_range outside the table or without a manager.
    static const MonsterData& GetMonsterData(int index);
    static int GetIndexGolemData();

private:
    std::shared_ptr<const MonsterDataSO> _monsterDataSo;
};

}  // namespace Vantor::Monster
