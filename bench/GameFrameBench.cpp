// The headless game's frame during a match: the battle scene built as the game builds it (the screens, the
// managers, the templates, the hero, the match controller) on a map made for the run, with 2,000 or 20,000
// live monsters crowding an unkillable hero, and App::Step doing all a frame does: input, behaviours,
// routines, the battle systems on 8 threads, animation and culling, drawing on the recording renderer, the
// HUD. Reports the frame's cost, the frame against the 16.7 ms of a 60 Hz frame, the heap allocations of
// a steady frame, and how packed the crowd stands at the end: the neighbours (members of either side
// within the avoidance radius) per walking monster, on average and at most.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
// GCC takes the counting operator delete, inlined into the counters' string handling, for a free of a
// non-heap pointer.
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#include "ecs/Query.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/BattleView.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/gameplay/monster/MonsterMovementSystem.h"

using namespace Vantor;
using GamePlay::GamePlayController;

namespace {

constexpr float FRAME_BUDGET_MS = 16.7f;
constexpr int PER_SPAWNER = 100;  // monsters each spawner of the field emits, one a frame
constexpr int WARM_UP_FRAMES = 60;

// The bench field: its first row brings `creatures` monsters of the table's first ordinary kind within
// about PER_SPAWNER frames; the second row lasts for ever and brings none, so the match never ends.
std::shared_ptr<Map::MapDataSO> FieldMap(const GamePlay::BattleData& data, int creatures) {
    auto maps = std::make_shared<Map::MapDataSO>(*data.Maps);
    std::string kind;
    for (const auto& monster : data.Monsters->MonstersData)
        if (!monster.IsBoss) {
            kind = monster.Id;
            break;
        }
    Map::MapData map;
    map.Name = "Bench field";
    Map::MapStageEnemyData crowd;
    crowd.EnemyCount = creatures;
    crowd.TotalTime = 0.5f;
    crowd.LevelEnemy = 1;
    crowd.MonstersData.assign(static_cast<size_t>(creatures / PER_SPAWNER), kind);
    Map::MapStageEnemyData quiet;
    quiet.TotalTime = 1.0e6f;
    map.MapStageEnemiesData = {crowd, quiet};
    maps->MapDatas = {map};
    Engine::ValidationReport report;
    Map::Resolve(*maps, *data.Monsters, *data.Pickups, report);
    return maps;
}

// The neighbours of every monster that walks (not yet within its range of its target), by a plain scan
// over the live members of both sides; returns the walkers' number.
int CountNeighbours(Ecs::World& world, double& total, double& most) {
    using Monster::MonsterMovementSystem;
    auto members =
        world.Query()
            .All<GamePlay::TargetableComponent>()
            .Any<GamePlay::MonsterTagComponent, GamePlay::PetTagComponent, GamePlay::PlayerTagComponent>()
            .None<GamePlay::DeadComponent>()
            .Build()
            .ToComponentArray<GamePlay::TargetableComponent>();
    int walkers = 0;
    world.Query()
        .All<GamePlay::MonsterTagComponent, GamePlay::StatusComponent, GamePlay::TargetComponent,
             Ecs::LocalTransform>()
        .Build()
        .ForEach<const GamePlay::StatusComponent, const GamePlay::TargetComponent, const Ecs::LocalTransform>(
            [&](const GamePlay::StatusComponent& s, const GamePlay::TargetComponent& t,
                const Ecs::LocalTransform& at) {
                if (s.CurrentStatus.Hp <= 0 ||
                    glm::length(t.TargetPosition - at.Position) <= s.CurrentStatus.Range)
                    return;
                ++walkers;
                double n = 0;
                for (const auto& m : members)
                    n += MonsterMovementSystem::IsNeighbour(at.Position, m.TargetPosition);
                total += n;
                most = std::max(most, n);
            });
    return walkers;
}

void BM_GameFrame(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 8);
    Engine::Log::SetQuiet(true);
    setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 0);
    auto data = GamePlay::BattleData::Load();
    if (!data) {
        state.SkipWithError("the battle data did not load");
        return;
    }
    data->Maps = FieldMap(*data, creatures);
    Engine::Random::SetRunSeed(5);
    Map::UIMapController::IndexCurrentMap = Map::UIMapController::IndexMapUnlock = 0;
    {
        Engine::App app;
        const float dt = app.Config().FixedStep;
        GamePlay::BattleView::Install(app);
        GamePlay::MatchSetup::Build(app.GetRuntime(), *data);
        // The hero stands any crowd and kills nothing: no death, no level-up choice, the count holds.
        auto heroes = app.World().Query().All<GamePlay::PlayerTagComponent, GamePlay::StatusComponent>().Build();
        bool shaped = false;
        for (int i = 0; i < 20 * PER_SPAWNER && GamePlayController::CurrentQuantityMonsters() < creatures; ++i) {
            app.Step(dt);
            if (!shaped && !heroes.IsEmpty()) {
                heroes.ForEach<GamePlay::StatusComponent>([](GamePlay::StatusComponent& s) {
                    s.CurrentStatus.Hp = s.MaxStatus.Hp = 1.0e12f;
                    s.CurrentStatus.Damage = s.MaxStatus.Damage = 0.0f;
                });
                shaped = true;
            }
        }
        if (GamePlayController::CurrentQuantityMonsters() < creatures) {
            state.SkipWithError("the crowd did not gather");
            return;
        }
        for (int i = 0; i < WARM_UP_FRAMES; ++i) app.Step(dt);  // lists, grids and labels reach their size

        double totalMs = 0;
        long long allocated = 0;
        for (auto _ : state) {
            const long long before = g_allocations.load();
            const auto start = std::chrono::steady_clock::now();
            app.Step(dt);
            totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            allocated += g_allocations.load() - before;
        }
        const double frames = double(state.iterations());
        state.counters["live"] = GamePlayController::CurrentQuantityMonsters();
        state.counters["frame_ms"] = totalMs / frames;
        state.counters["x_of_16.7ms"] = totalMs / frames / FRAME_BUDGET_MS;
        state.counters["allocs/frame"] = double(allocated) / frames;
        state.counters["draws"] = double(app.GetRenderer().Draws().Commands().size());
        double neighbours = 0, most = 0;
        const int walkers = CountNeighbours(app.World(), neighbours, most);
        state.counters["walkers"] = walkers;
        state.counters["neighbours/walker"] = walkers > 0 ? neighbours / walkers : 0.0;
        state.counters["most_neighbours"] = most;
    }
    Engine::Time::SetTimeScale(1);
}
BENCHMARK(BM_GameFrame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
