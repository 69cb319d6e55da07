// The battle's crowd work: the targeting-and-movement update with the spatial grids against the plain
// scans at growing crowd sizes and thread counts, in an even and in a packed crowd, the projectile update
// with 1,000 arrows against 20,000 monsters both ways, and the heap allocations of a steady battle frame.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <cmath>
#include <memory>

#include "bench/AllocationCounter.h"
#include "ecs/Ecs.h"
#include "engine/core/Random.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/monster/MonsterMovementSystem.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/projectile/ProjectileComponent.h"
#include "game/gameplay/projectile/ProjectileSystem.h"

using namespace Vantor::GamePlay;
using Vantor::Monster::MonsterMovementSystem;
using Vantor::Projectile::ProjectileComponent;
using Vantor::Projectile::ProjectileHitTargetBuffer;
using Vantor::Projectile::ProjectileSystem;

namespace {

// One creature per 4 square units, whatever the crowd's size: each has about ten neighbours within the
// avoidance radius.
constexpr float AREA_PER_CREATURE = 4.0f;
// A crowd packed round the hero as the whole game's frame packs it: about 200 creatures per square unit,
// thousands of neighbours each.
constexpr float PACKED_AREA_PER_CREATURE = 0.005f;

struct Battle {
    Ecs::World World;
    MonsterMovementSystem* Movement = nullptr;
    ProjectileSystem* Projectiles = nullptr;
    double Elapsed = 0;
    Ecs::Random Random{12345};

    Battle(int monsters, bool indexed, bool withProjectiles = false,
           float areaPerCreature = AREA_PER_CREATURE) {
        Movement = &World.Simulation().AddSystem<MonsterMovementSystem>();
        Movement->UseSpatialIndex = indexed;
        if (withProjectiles) {
            Projectiles = &World.Simulation().AddSystem<ProjectileSystem>();
            Projectiles->UseSpatialIndex = indexed;
        }
        const float side = std::sqrt(float(monsters) * areaPerCreature);
        Add<PlayerTagComponent>({0, 0, 0}, false);
        for (int i = 0; i < 8; ++i)
            Add<PetTagComponent>(
                {Random.NextFloat(-side, side) * 0.5f, Random.NextFloat(-side, side) * 0.5f, 0}, true);
        for (int i = 0; i < monsters; ++i)
            Add<MonsterTagComponent>(
                {Random.NextFloat(-side, side) * 0.5f, Random.NextFloat(-side, side) * 0.5f, 0}, true);
    }
    template <typename Tag>
    Ecs::Entity Add(Ecs::float3 p, bool walks) {
        StatusComponent s;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = 1.0e6f;
        s.CurrentStatus.Range = 0.5f;
        s.CurrentStatus.MoveSpeed = 0.01f;  // the crowd keeps its density over the run
        s.CurrentStatus.Size = 0.5f;
        s.CurrentStatus.Damage = 1.0f;
        Ecs::Entity e = World.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f}, s,
                                               TargetComponent{}, Tag{});
        World.AddComponent(e, TargetableComponent{p, e});
        if (walks) World.AddComponent(e, MoveToTargetComponent{});
        return e;
    }
    void Step() {
        Elapsed += 1.0 / 60.0;
        World.Update(1.0f / 60.0f, Elapsed);
    }
};

void Move(benchmark::State& state, bool indexed, float areaPerCreature = AREA_PER_CREATURE) {
    Battle battle(int(state.range(0)), indexed, false, areaPerCreature);
    battle.Step();
    for (auto _ : state) battle.Step();
    state.counters["us/creature"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_MoveIndexed(benchmark::State& state) {
    Move(state, true);
}
void BM_MoveScanned(benchmark::State& state) {
    Move(state, false);
}
BENCHMARK(BM_MoveIndexed)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoveScanned)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same in a packed crowd, on 8 threads as the game runs its battle.
void BM_MovePackedIndexed(benchmark::State& state) {
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 8);
    Move(state, true, PACKED_AREA_PER_CREATURE);
}
void BM_MovePackedScanned(benchmark::State& state) {
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 8);
    Move(state, false, PACKED_AREA_PER_CREATURE);
}
BENCHMARK(BM_MovePackedIndexed)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovePackedScanned)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// 100,000 creatures, indexed, on 1 and on 8 threads.
void BM_MoveIndexedThreads(benchmark::State& state) {
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, size_t(state.range(0)));
    Battle battle(100000, true);
    battle.Step();
    for (auto _ : state) battle.Step();
}
BENCHMARK(BM_MoveIndexedThreads)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 piercing arrows flying slowly through 20,000 monsters (no movement system).
void Projectiles(benchmark::State& state, bool indexed) {
    Battle battle(20000, indexed, true);
    battle.World.Simulation().RemoveSystem(*battle.Movement);
    const float side = std::sqrt(20000.0f * AREA_PER_CREATURE);
    Ecs::Entity owner = battle.Add<PlayerTagComponent>({0, 0, 0}, false);
    for (int i = 0; i < 1000; ++i) {
        Ecs::float3 p(battle.Random.NextFloat(-side, side) * 0.5f,
                      battle.Random.NextFloat(-side, side) * 0.5f, 0);
        float angle = battle.Random.NextFloat(0.0f, 6.2831853f);
        Ecs::Entity e =
            battle.World.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f},
                                          ProjectileComponent{p,
                                                              {std::cos(angle), std::sin(angle), 0},
                                                              1.0f,
                                                              Ecs::float3(0.3f),
                                                              1.0e6f,
                                                              TypeCreature::Monster,
                                                              true,
                                                              owner,
                                                              1.0f});
        battle.World.AddBuffer<ProjectileHitTargetBuffer>(e);
    }
    Engine::Random::InitState(1);
    battle.Step();
    for (auto _ : state) battle.Step();
    // The sum of the monsters' health: equal in both forms for the same number of updates.
    double hp = 0;
    battle.World.Query().All<MonsterTagComponent, StatusComponent>().Build().ForEach<const StatusComponent>(
        [&](const StatusComponent& s) { hp += 1.0e6 - double(s.CurrentStatus.Hp); });
    state.counters["damage"] = hp;
}
void BM_ProjectilesIndexed(benchmark::State& state) {
    Projectiles(state, true);
}
void BM_ProjectilesScanned(benchmark::State& state) {
    Projectiles(state, false);
}
BENCHMARK(BM_ProjectilesIndexed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_ProjectilesScanned)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// A steady battle frame (2,000 monsters moving, 200 arrows in flight, the spawner system idle): heap
// allocations per frame after warm-up.
void BM_SteadyBattleFrame(benchmark::State& state) {
    Battle battle(2000, true, true);
    battle.World.Simulation().AddSystem<Vantor::Monster::MonsterSpawnerSystem>();
    Ecs::Entity owner = battle.Add<PlayerTagComponent>({0, 0, 0}, false);
    for (int i = 0; i < 200; ++i) {
        Ecs::float3 p(battle.Random.NextFloat(-40, 40), battle.Random.NextFloat(-40, 40), 0);
        Ecs::Entity e = battle.World.CreateEntityWith(
            Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f},
            ProjectileComponent{
                p, {0, 1, 0}, 0.1f, Ecs::float3(0.3f), 1.0e6f, TypeCreature::Monster, true, owner, 0.0f});
        battle.World.AddBuffer<ProjectileHitTargetBuffer>(e);
    }
    for (int i = 0; i < 30; ++i) battle.Step();
    long long before = g_allocations.load();
    for (auto _ : state) battle.Step();
    state.counters["allocs/frame"] =
        benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
