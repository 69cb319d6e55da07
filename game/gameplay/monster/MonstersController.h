#pragma once
// MonstersController: the battle scene's monster manager: turns the current stage row into spawner
// entities (with the big-wave banner), starts a stage's boss behind arena walls (with the boss banner),
// removes the walls when no boss is left, and answers lookups in the monster table.
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/core/scripts/Singleton.h"
#include "game/gameplay/gameplay/UIPopupWarning.h"
#include "game/gameplay/monster/MonsterDataSO.h"

namespace Vantor::Monster {

class MonstersController : public Core::DesignPattern::Singleton<MonstersController> {
public:
    // Scene setting: the monster table (the same one the match controller holds).
    void SetMonsterData(std::shared_ptr<const MonsterDataSO> data) { _monsterDataSo = std::move(data); }
    // Scene settings: the warning banners of a boss and of a big wave (either may be left empty).
    Engine::Ref<GamePlay::UIPopupWarning> _uiPopupBoss;
    Engine::Ref<GamePlay::UIPopupWarning> _uiPopupBigWave;

    // Called by the stage loop at the start of each stage, in this order: one spawner per kind of the stage
    // row, then the stage's boss spawner with its walls.
    static void SpawnMonsters();
    static void SpawnBoss();
    // Called whenever the killed-boss count changes: the walls go once no boss is alive.
    static void CheckDestroyWall();

    // The entry at `index`; throws std::out_of_range outside the table or without a manager.
    static const MonsterData& GetMonsterData(int index);
    static int GetIndexGolemData();
    // The instanced atlas material of the entry at `index` (shared by kinds of one atlas); null without an
    // atlas name. Throws like GetMonsterData.
    static std::shared_ptr<const Engine::Material> GetMaterial(int index);

    // The arena walls standing now, in creation order.
    const std::vector<Engine::Ref<Engine::Node>>& Walls() const { return _walls; }

private:
    // Builds the walls around the hero unless they stand already.
    void CreatWallBoss();
    static bool CreateSpawner(int monsterIndex, int level, float spawnRate, int maxSpawnCount);

    std::shared_ptr<const MonsterDataSO> _monsterDataSo;
    std::vector<Engine::Ref<Engine::Node>> _walls;
};

}  // namespace Vantor::Monster
