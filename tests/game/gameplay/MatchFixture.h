/*
 * Sets up a small battle and advances it in fixed steps, while a log sink notes each message with
 * its scaled time. BuildScene makes the managers, templates and hero; StartMatch adds the
 * controller and must come second, as it looks the hero up by name. Frames and Seconds step the
 * runtime alone, Play the entity world too. TimesOf and StagesOf turn the noted messages into
 * times and stage numbers. The constructor sets process-wide state that the destructor puts back.
 */
#pragma once
// A battle scene for tests: its own runtime and entity world, the template registry with baked templates,
// the managers the stage loop calls, a hero, and the match controller on a map built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Query.h"
#include "ecs/World.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/BattleScreensTemplate.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabAuthoring.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/UIGamePlayController.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/gameplay/monster/MonstersController.h"
#include "game/gameplay/pickup/PickupController.h"
#include "game/gameplay/player/PlayerController.h"

namespace MatchTest {

using namespace Vantor;

// `totalTime` is the wait in seconds until the next row starts. With the default count, the row
// shows up in the log as "5 monsters", the text the stage tests search for.
inline Map::MapStageEnemyData Row(float totalTime, int enemyCount = 5, bool bigWave = false) {
    Map::MapStageEnemyData row;
    row.EnemyCount = enemyCount;
    row.TotalTime = totalTime;
    row.LevelEnemy = 1;
    row.MonstersData = {"slime"};
    row.MonsterIndexes = {0};
    row.IsBigWave = bigWave;
    return row;
}

// Only the name and the rows are filled in; bosses and pickups are for the test to add.
inline Map::MapData MakeMap(std::vector<float> times, std::string name = "test map") {
    Map::MapData map;
    map.Name = std::move(name);
    for (float t : times) map.MapStageEnemiesData.push_back(Row(t));
    return map;
}

inline std::shared_ptr<Monster::MonsterDataSO> MakeMonsters() {
    auto table = std::make_shared<Monster::MonsterDataSO>();
    Monster::MonsterData slime;
    slime.Id = "slime";
    slime.Status.Hp = 10;
    slime.Status.Size = 1;
    table->MonstersData.push_back(slime);
    // A copy of the slime, so hp and size are the same and only the id and the boss flag differ.
    Monster::MonsterData ogre = slime;
    ogre.Id = "ogre";
    ogre.IsBoss = true;
    table->MonstersData.push_back(ogre);
    table->GolemData = "slime";
    return table;
}

inline std::shared_ptr<Pickup::PickupDataSO> MakePickups() {
    auto table = std::make_shared<Pickup::PickupDataSO>();
    for (auto [id, type] : {std::pair{"heal", GamePlay::TypePrefab::PickupHeal},
                            std::pair{"skill", GamePlay::TypePrefab::PickupSkill}}) {
        Pickup::PickupData data;
        data.Id = id;
        data.TypePrefab = type;
        data.Pickups.push_back({Pickup::PickupSkill{1}});
        table->PickupDatas.push_back(data);
    }
    return table;
}

class MatchFixture : public ::testing::Test {
protected:
    static constexpr float STEP = 0.1f;

    Ecs::World world;
    // Held by pointer so that a test can replace it to start over, and so that the destructor can
    // end it before the other members.
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    std::shared_ptr<Monster::MonsterDataSO> monsters = MakeMonsters();
    std::shared_ptr<Pickup::PickupDataSO> pickups = MakePickups();
    std::shared_ptr<Map::MapDataSO> maps = std::make_shared<Map::MapDataSO>();
    Engine::LogCapture log;
    struct Line {
        double Time;
        std::string Text;
    };
    std::vector<Line> lines;  // every info line with the scaled time it was written at
    int sink = 0;
    double readyAt = -1;

    MatchFixture() {
        Engine::DefaultWorld::Set(&world);
        // A fixed seed makes random picks repeat from run to run.
        Engine::Random::InitState(1234);
        Map::UIMapController::IndexCurrentMap = 0;
        Map::UIMapController::IndexMapUnlock = 0;
        sink = Engine::Log::AddSink([this](const Engine::LogEntry& e) {
            lines.push_back({Engine::Time::TotalTime(), e.Message});
        });
    }
    ~MatchFixture() override {
        // The runtime goes first, so that its behaviours are destroyed while the world, the
        // default-world pointer and the sink are still there. The sink has to be removed next
        // because it writes to `lines`, a member about to die. The time scale is put back
        // afterwards, since a won or paused match leaves it at 0.
        runtime.reset();
        Engine::Log::RemoveSink(sink);
        Engine::DefaultWorld::Set(nullptr);
        Engine::Time::SetTimeScale(1);
        Map::UIMapController::IndexCurrentMap = 0;
        Map::UIMapController::IndexMapUnlock = 0;
    }

    // The managers and the registry; `bakeTemplates` false leaves the registry waiting for ever. With
    // `withScreens` the HUD, pause and end panels are the battle's own screens, otherwise bare controllers.
    bool withScreens = false;
    void BuildScene(bool bakeTemplates = true) {
        if (withScreens) GamePlay::BattleScreensTemplate::Build(*runtime);
        runtime->Instantiate("Managers", [&](Engine::Node& n) {
            n.AddBehaviour<GamePlay::PrefabController>();
            n.AddBehaviour<Monster::MonstersController>()->SetMonsterData(monsters);
            n.AddBehaviour<Pickup::PickupController>()->SetPickupData(pickups);
            if (withScreens) return;
            n.AddBehaviour<GamePlay::UIGamePlayController>();
            n.AddBehaviour<EndGame::UIEndGameController>();
        });
        if (bakeTemplates) {
            runtime->Instantiate("Templates", [&](Engine::Node& n) {
                auto* empty = n.AddBehaviour<GamePlay::PrefabAuthoring>();
                empty->TypePrefab = GamePlay::TypePrefab::Empty;
                auto* heal = n.AddBehaviour<GamePlay::PrefabAuthoring>();
                heal->TypePrefab = GamePlay::TypePrefab::PickupHeal;
            });
        }
        runtime->Instantiate("Hero", [&](Engine::Node& n) {
            auto* player = n.AddBehaviour<Player::PlayerController>();
            player->PlayerDataController = n.AddBehaviour<Player::PlayerDataController>();
        });
    }

    // The match controller on `maps` (the hub's chosen index as set).
    GamePlay::GamePlayController* StartMatch() {
        GamePlay::GamePlayController* controller = nullptr;
        runtime->Instantiate("GamePlay", [&](Engine::Node& n) {
            controller = n.AddBehaviour<GamePlay::GamePlayController>();
            // Handed over inside the callback, before another frame is stepped, so the controller
            // has its maps, monsters and hero when the match begins to run.
            controller->SetMapData(maps);
            controller->SetMonsterData(monsters);
            controller->SetPlayerController(runtime->Find("Hero")->GetBehaviour<Player::PlayerController>());
        });
        return controller;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->Step(STEP);
            // Taken after the step and only once, so it is the time of the first frame that ended
            // with the registry ready.
            if (readyAt < 0 && GamePlay::PrefabController::IsReady()) readyAt = Engine::Time::TotalTime();
        }
    }
    // Adding 0.5 rounds to the nearest frame count: 9.7 / 0.1 may come out just under 97 and would
    // otherwise be cut to 96.
    void Seconds(float s) { Frames(static_cast<int>(s / STEP + 0.5f)); }
    // Seconds of frames with the battle world stepped after each, as the app does.
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5f); ++i) {
            runtime->Step(STEP);
            worldTime += STEP;
            // The world is given the full STEP whatever the time scale is.
            world.Update(STEP, worldTime);
        }
    }
    double worldTime = 0;  // seconds the world has been stepped by Play

    // Scaled times of the lines that start with `prefix`.
    std::vector<double> TimesOf(const std::string& prefix) const {
        std::vector<double> out;
        for (const auto& l : lines)
            if (l.Text.rfind(prefix, 0) == 0) out.push_back(l.Time);
        return out;
    }
    // The stages ("Stage <n>: ...") at which lines starting with `prefix` were written.
    std::vector<int> StagesOf(const std::string& prefix) const {
        std::vector<int> out;
        int stage = -1;
        for (const auto& l : lines) {
            // Read before the prefix test, so a line such as "Stage 2: boss ogre" counts for stage
            // 2 itself. stoi stops at the colon, so "15: 5 monsters" gives 15. Matches before the
            // first stage line report -1.
            if (l.Text.rfind("Stage ", 0) == 0) stage = std::stoi(l.Text.substr(6));
            if (l.Text.rfind(prefix, 0) == 0) out.push_back(stage);
        }
        return out;
    }
    // Valid only after BuildScene, which creates the panel's controller.
    static EndGame::UIEndGameController& EndPanel() { return *EndGame::UIEndGameController::Instance(); }
};

}  // namespace MatchTest
