#pragma once
// GamePlayController: the match controller of the battle scene. It plays the map chosen on the hub: runs the
// match clock and the stage loop, holds the match counters (live and killed monsters and bosses, gold,
// account experience, gold bonus, loot distance), pauses and resumes the battle, decides the win and unlocks
// the next map after one. Its operations are static and reach the one instance (doing nothing without one).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/scripts/Singleton.h"
#include "game/gameplay/map/MapData.h"
#include "game/gameplay/map/MapDataSO.h"
#include "game/gameplay/monster/MonsterDataSO.h"
#include "game/gameplay/player/PlayerController.h"

namespace Vantor::GamePlay {

class GamePlayController : public Core::DesignPattern::Singleton<GamePlayController> {
public:
    GamePlayController();

    // Scene settings, read when the object is created.
    void SetMonsterData(std::shared_ptr<const Monster::MonsterDataSO> data) {
        _monsterDataSo = std::move(data);
    }
    void SetMapData(std::shared_ptr<const Map::MapDataSO> data) { _mapDataSo = std::move(data); }
    void SetPlayerController(Engine::Ref<Player::PlayerController> player) { _playerController = player; }

    // --- counters (0 without an instance)
    static int CurrentTime();   // whole seconds of match time
    static int CurrentStage();  // 0-based index of the current stage row
    static int CurrentQuantityMonsters();
    static int CurrentQuantityKillMonsters();
    static int CurrentQuantityBosses();
    static int CurrentQuantityKillBosses();
    static float RewardExp();
    static int Gold();
    static float GoldBonus();            // fraction: 0.1 = +10 %
    static float DistanceCollectLoot();  // world units

    // --- derived
    static int Level();
    static int Exp();
    static int ExpUpgrade();
    static Player::PlayerDataController* PlayerDataController();
    // The hero object (position, rotation, scale), or null.
    static Engine::Node* PlayerTransform();
    // The map being played (an empty map without an instance).
    static const Map::MapData& MapData();
    // The current stage row; null once every row has been played.
    static const Map::MapStageEnemyData* CurrentMapStageEnemyData();
    // The first boss row of the current stage, or null.
    static const Map::MapStageBossData* CurrentMapStageBossData();
    // The pickup Id of the current stage: a random one of the map's pickups on every positive multiple of
    // StagePerPickup; null otherwise, with a period of 0, or when the map has no pickups.
    static std::optional<std::string> CurrentPickupData();

    // --- operations
    static void SetUp();  // refreshes the HUD
    static void AdjustGold(int value);
    static void AdjustExp(int exp);
    static void AdjustRewardExp(float value);
    static void AdjustQuantityMonsters(int value);
    static void AdjustQuantityKillMonsters(int value);
    static void AdjustQuantityBosses(int value);
    static void AdjustQuantityKillBosses(int value);
    static void AdjustGoldBonus(float value);
    static void AdjustDistanceCollectLoot(float value);
    // Coin amounts of a kill at `level`; gold includes the match's gold bonus (rounded half to even).
    static int GetMonsterGoldDrop(int level);
    static int GetMonsterExpDrop(int level);
    static float GetMonsterRewardExpDrop(int level);
    // Switches the battle systems off (true) or on; the time scale is left alone.
    static void SetPauseSystem(bool isPause);
    // Time scale 0 (pause) or 1, then SetPauseSystem.
    static void SetPauseAll(bool isPause);
    // Opens the end panel as a win when the last stage has begun and no monster is alive. Inside the
    // battle's frame update the check waits for its end (a dying divider's copies are counted first).
    static void CheckWinGame();
    // The battle's frame update begins: win checks wait until EndBattleUpdate.
    static void BeginBattleUpdate();
    // The battle's frame update ends: one win check when any was asked for during it.
    static void EndBattleUpdate();

    // After a win: unlocks the next map when the highest unlocked one was played. True when it did.
    bool UnlockMap();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsRegistered() const { return Instance().Get() == this; }
    void UpdateTime();
    Engine::Routine IncreaseStage();
    // Runs one step of a stage start; a fault is logged and the stage loop goes on.
    static void StageStep(const char* what, void (*step)());

    std::shared_ptr<const Monster::MonsterDataSO> _monsterDataSo;
    std::shared_ptr<const Map::MapDataSO> _mapDataSo;
    Engine::Ref<Player::PlayerController> _playerController;
    int _currentTime = 0;
    int _currentStage = 0;
    int _currentQuantityMonsters = 0;
    int _currentQuantityKillMonsters = 0;
    int _currentQuantityBosses = 0;
    int _currentQuantityKillBosses = 0;
    float _rewardExp = 0.0f;
    int _gold = 0;
    float _goldBonus = 0.0f;
    float _distanceCollectLoot = 0.0f;
    Map::MapData _mapData;
    bool _isWon = false;
    bool _isBattleUpdating = false;  // inside the battle systems' frame update
    bool _isWinCheckPending = false;
};

}  // namespace Vantor::GamePlay
