/*
 * Keeps the counters and the stage clock of one match. Static functions reach the single live
 * controller through Live and fall back to zero, null or an empty value when there is none. Awake
 * picks the map, Start launches the one-second clock and the stage routine, and OnDestroy puts the
 * time scale back and clears the field. Most adjusters refresh the HUD, and changes to the monster
 * counters also test for the win, which is put off while a battle update is running.
 */
#include "game/gameplay/gameplay/GamePlayController.h"

#include <cmath>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/gameplay/base/Rounding.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/BattleLifetime.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/UIGamePlayController.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/gameplay/monster/MonstersController.h"
#include "game/gameplay/pickup/PickupController.h"

namespace Vantor::GamePlay {

namespace {

// Null before a match and after it, so callers test it before each use.
GamePlayController* Live() {
    return GamePlayController::Instance().Get();
}

// A static object, so that MapData can return a reference even when no match is live.
const Map::MapData& EmptyMap() {
    static const Map::MapData empty;
    return empty;
}

}  // namespace

GamePlayController::GamePlayController() : _distanceCollectLoot(1.0f) {}

// --- lifecycle -----------------------------------------------------------------------------------------

void GamePlayController::Awake() {
    Singleton<GamePlayController>::Awake();
    if (!IsRegistered()) return;  // a duplicate on its way out
    int index = Map::UIMapController::IndexCurrentMap;
    // A missing table counts as zero maps. _mapData then stays empty and the stage routine ends at
    // its first row lookup.
    size_t count = _mapDataSo ? _mapDataSo->MapDatas.size() : 0;
    if (count == 0) {
        Engine::Log::Error("GamePlayController: no maps to play");
        return;
    }
    // With 5 maps the valid indices are 0 to 4; -1 or 5 is logged and map 0 played instead.
    if (index < 0 || static_cast<size_t>(index) >= count) {
        Engine::Log::Error("GamePlayController: map index {} is outside the {} maps; playing map 0", index,
                           count);
        index = 0;
    }
    // A copy: the row and boss pointers handed out below point into this controller's own data and
    // are valid only while it lives.
    _mapData = _mapDataSo->MapDatas[static_cast<size_t>(index)];
}

void GamePlayController::OnEnable() {
    if (!IsRegistered()) return;
    // Switches the battle systems on; OnDestroy switches them off again, so they stand still
    // between matches.
    SetPauseSystem(false);
}

void GamePlayController::Start() {
    if (!IsRegistered()) return;
    InvokeRepeating([this] { UpdateTime(); }, 1.0f, 1.0f);
    StartRoutine(IncreaseStage());
    if (!_mapData.Map.empty()) GetNode().GetRuntime().CreateNode(_mapData.Map);
}

// The test for a registered instance matters here: a duplicate being destroyed must not stop the
// running match's systems or wipe its field.
void GamePlayController::OnDestroy() {
    if (!IsRegistered()) return;
    // A match can end while SetPauseAll holds the time scale at 0, which would otherwise carry
    // over into whatever follows.
    Engine::Time::SetTimeScale(1.0f);
    SetPauseSystem(true);
    // Nothing of this match outlives it: the next one starts with an empty field.
    int left = BattleLifetime::DestroyBattleEntities(Engine::DefaultWorld::Get());
    if (left > 0) Engine::Log::Info("Match ended: {} battle entities removed", left);
}

void GamePlayController::UpdateTime() {
    ++_currentTime;
    if (auto hud = UIGamePlayController::Instance()) hud->SetTime(_currentTime);
}

void GamePlayController::StageStep(const char* what, void (*step)()) {
    Engine::Guard(what, step);
}

// Plays the map's stages one after another. Stage 0 starts 2 seconds after the templates are
// ready; if its TotalTime is 30, stage 1 follows 30 seconds later. After the last row's time the
// stage number is one past the table, the lookup gives null and the routine ends.
Engine::Routine GamePlayController::IncreaseStage() {
    // The spawn steps below make entities from the templates, so nothing may start before these
    // are ready.
    co_await Engine::WaitUntil([] { return PrefabController::IsReady(); });
    co_await Engine::Wait(2.0f);
    while (true) {
        const Map::MapStageEnemyData* row = CurrentMapStageEnemyData();
        if (!row) co_return;
        // Read before the steps run, so the row pointer is not needed after them or across the
        // wait.
        float totalTime = row->TotalTime;
        StageStep("MonstersController.SpawnMonsters", &Monster::MonstersController::SpawnMonsters);
        StageStep("MonstersController.SpawnBoss", &Monster::MonstersController::SpawnBoss);
        StageStep("PickupController.SpawnPickup", &Pickup::PickupController::SpawnPickup);
        StageStep("GamePlayController.SetUp", &GamePlayController::SetUp);
        // Tested at each stage start as well, because reaching the last stage can itself complete
        // the win condition without any counter changing.
        StageStep("GamePlayController.CheckWinGame", &GamePlayController::CheckWinGame);
        co_await Engine::Wait(totalTime);
        ++_currentStage;
    }
}

// --- counters ------------------------------------------------------------------------------------------

int GamePlayController::CurrentTime() {
    return Live() ? Live()->_currentTime : 0;
}
int GamePlayController::CurrentStage() {
    return Live() ? Live()->_currentStage : 0;
}
int GamePlayController::CurrentQuantityMonsters() {
    return Live() ? Live()->_currentQuantityMonsters : 0;
}
int GamePlayController::CurrentQuantityKillMonsters() {
    return Live() ? Live()->_currentQuantityKillMonsters : 0;
}
int GamePlayController::CurrentQuantityBosses() {
    return Live() ? Live()->_currentQuantityBosses : 0;
}
int GamePlayController::CurrentQuantityKillBosses() {
    return Live() ? Live()->_currentQuantityKillBosses : 0;
}
float GamePlayController::RewardExp() {
    return Live() ? Live()->_rewardExp : 0.0f;
}
int GamePlayController::Gold() {
    return Live() ? Live()->_gold : 0;
}
float GamePlayController::GoldBonus() {
    return Live() ? Live()->_goldBonus : 0.0f;
}
float GamePlayController::DistanceCollectLoot() {
    return Live() ? Live()->_distanceCollectLoot : 0.0f;
}

// --- derived -------------------------------------------------------------------------------------------

Player::PlayerDataController* GamePlayController::PlayerDataController() {
    auto* self = Live();
    // The player may be gone while the match goes on, so its reference is checked apart from the
    // controller's. Level, Exp and ExpUpgrade then report 0.
    if (!self || !self->_playerController.IsAlive()) return nullptr;
    return self->_playerController->PlayerDataController.Get();
}

int GamePlayController::Level() {
    auto* data = PlayerDataController();
    return data ? data->Level : 0;
}

int GamePlayController::Exp() {
    auto* data = PlayerDataController();
    return data ? data->Exp : 0;
}

int GamePlayController::ExpUpgrade() {
    auto* data = PlayerDataController();
    return data ? data->ExpUpgrade() : 0;
}

// The node belongs to the player and goes with it; ask again instead of keeping the pointer.
Engine::Node* GamePlayController::PlayerTransform() {
    auto* self = Live();
    if (!self || !self->_playerController.IsAlive()) return nullptr;
    return &self->_playerController->GetNode();
}

const Map::MapData& GamePlayController::MapData() {
    return Live() ? Live()->_mapData : EmptyMap();
}

// Null means that the stages have run out or no match is live; IncreaseStage takes it as its end.
const Map::MapStageEnemyData* GamePlayController::CurrentMapStageEnemyData() {
    auto* self = Live();
    if (!self) return nullptr;
    const auto& rows = self->_mapData.MapStageEnemiesData;
    if (self->_currentStage < 0 || static_cast<size_t>(self->_currentStage) >= rows.size()) return nullptr;
    return &rows[static_cast<size_t>(self->_currentStage)];
}

const Map::MapStageBossData* GamePlayController::CurrentMapStageBossData() {
    auto* self = Live();
    if (!self) return nullptr;
    // The first boss listed for the stage is returned, so a second one with the same StageAppear
    // is not reached.
    for (const auto& boss : self->_mapData.MapStageBossesData)
        if (boss.StageAppear == self->_currentStage) return &boss;
    return nullptr;
}

std::optional<std::string> GamePlayController::CurrentPickupData() {
    auto* self = Live();
    // Stage 0 is left out by hand, as 0 is a multiple of every period and would otherwise place a
    // pickup at the start.
    if (!self || self->_currentStage <= 0) return std::nullopt;
    const auto& map = self->_mapData;
    // Written as "not greater than zero" so that a NaN period is turned away too, along with zero
    // and negative ones.
    if (!(map.StagePerPickup > 0)) return std::nullopt;
    // A period of 3 places pickups at stages 3, 6, 9; a period of 2.5 only at whole stages that
    // are multiples of it, such as 5 and 10.
    if (std::fmod(static_cast<float>(self->_currentStage), map.StagePerPickup) != 0.0f) return std::nullopt;
    // A map without pickups has none to place, whatever its period.
    if (map.PickupsData.empty()) return std::nullopt;
    return Core::Extension::ExtensionMN::RandomValue(map.PickupsData);
}

// --- operations ----------------------------------------------------------------------------------------

void GamePlayController::SetUp() {
    if (auto hud = UIGamePlayController::Instance()) hud->SetUp();
}

// A negative value takes gold away; no lower limit is applied here.
void GamePlayController::AdjustGold(int value) {
    if (!Live()) return;
    Live()->_gold += value;
    SetUp();
}

void GamePlayController::AdjustExp(int exp) {
    if (!Live()) return;
    if (auto* data = PlayerDataController()) data->AdjustExp(exp);
    SetUp();
}

void GamePlayController::AdjustRewardExp(float value) {
    if (!Live()) return;
    Live()->_rewardExp += value;
    SetUp();
}

// The counter changes first, then the HUD and the win test read it. This is how the last monster's
// removal can end the match.
void GamePlayController::AdjustQuantityMonsters(int value) {
    if (!Live()) return;
    Live()->_currentQuantityMonsters += value;
    SetUp();
    CheckWinGame();
}

void GamePlayController::AdjustQuantityKillMonsters(int value) {
    if (!Live()) return;
    Live()->_currentQuantityKillMonsters += value;
    SetUp();
    CheckWinGame();
}

// Touches neither the HUD nor the win test, which does not look at the boss count.
void GamePlayController::AdjustQuantityBosses(int value) {
    if (!Live()) return;
    Live()->_currentQuantityBosses += value;
}

void GamePlayController::AdjustQuantityKillBosses(int value) {
    if (!Live()) return;
    // Raised before the wall check, so that the check can already see this kill.
    Live()->_currentQuantityKillBosses += value;
    Monster::MonstersController::CheckDestroyWall();
}

void GamePlayController::AdjustGoldBonus(float value) {
    if (!Live()) return;
    Live()->_goldBonus += value;
    SetUp();
}

void GamePlayController::AdjustDistanceCollectLoot(float value) {
    if (!Live()) return;
    Live()->_distanceCollectLoot += value;
    SetUp();
}

int GamePlayController::GetMonsterGoldDrop(int level) {
    auto* self = Live();
    if (!self || !self->_monsterDataSo) return 0;
    // A drop of 5 with a bonus of 0.5 gives 7.5 and pays 8, while a drop of 3 gives 4.5 and pays
    // 4, since halves go to the even number.
    float gold =
        static_cast<float>(self->_monsterDataSo->GetMonsterGoldDrop(level)) * (1.0f + self->_goldBonus);
    return RoundHalfToEven(gold);
}

int GamePlayController::GetMonsterExpDrop(int level) {
    auto* self = Live();
    return self && self->_monsterDataSo ? self->_monsterDataSo->GetMonsterExpDrop(level) : 0;
}

float GamePlayController::GetMonsterRewardExpDrop(int level) {
    auto* self = Live();
    return self && self->_monsterDataSo ? self->_monsterDataSo->GetMonsterRewardExpDrop(level) : 0.0f;
}

// Stops or starts only the battle system group; the time scale is left alone, unlike in
// SetPauseAll.
void GamePlayController::SetPauseSystem(bool isPause) {
    GamePlaySystemGroup::Of(Engine::DefaultWorld::Get()).Enabled = !isPause;
}

void GamePlayController::SetPauseAll(bool isPause) {
    Engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
    SetPauseSystem(isPause);
}

// Opens the span in which win tests are only noted. EndBattleUpdate must follow, or the win would
// stay pending.
void GamePlayController::BeginBattleUpdate() {
    if (auto* self = Live()) self->_isBattleUpdating = true;
}

void GamePlayController::EndBattleUpdate() {
    auto* self = Live();
    if (!self) return;
    // Cleared before CheckWinGame is called, which would otherwise just note the request again.
    // However many requests came in during the update, one test is made.
    self->_isBattleUpdating = false;
    if (!self->_isWinCheckPending) return;
    self->_isWinCheckPending = false;
    CheckWinGame();
}

void GamePlayController::CheckWinGame() {
    auto* self = Live();
    if (!self || self->_isWon) return;
    // Counters can pass through zero in the middle of an update, for example when one monster is
    // removed before another is added, so the decision waits for the final numbers.
    if (self->_isBattleUpdating) {
        self->_isWinCheckPending = true;
        return;
    }
    int lastRow = static_cast<int>(self->_mapData.MapStageEnemiesData.size()) - 1;
    // With 10 rows the win is possible from stage 9 on, as soon as no monsters are counted. Later
    // stage numbers count too, because the routine moves one past the last row.
    if (self->_currentStage >= lastRow && self->_currentQuantityMonsters <= 0) {
        // The match is won once: later counter changes in the same frame do not open the panel again.
        self->_isWon = true;
        EndGame::UIEndGameController::OpenPanel(true);
    }
}

// Opens the next map only when the newest unlocked one was played. With 5 maps, playing map 2
// while 2 is the newest unlocks and saves 3; replaying map 1 changes nothing, and map 4 has no
// successor. Returns whether a map was unlocked.
bool GamePlayController::UnlockMap() {
    int current = Map::UIMapController::IndexCurrentMap;
    int count = _mapDataSo ? static_cast<int>(_mapDataSo->MapDatas.size()) : 0;
    if (current == Map::UIMapController::IndexMapUnlock && current < count - 1) {
        Map::UIMapController::IndexMapUnlock = current + 1;
        Map::UIMapController::SaveIndex();
        return true;
    }
    return false;
}

}  // namespace Vantor::GamePlay
