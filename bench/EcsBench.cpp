// ECS benchmarks: create, iterate one and two components, add/remove a component, destroy, and a parallel
// update with real work on one thread against all cores.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ecs/Ecs.h"

namespace {

struct Position {
    Ecs::float3 Value{0.0f};
};
struct Velocity {
    Ecs::float3 Value{0.0f};
};
struct Marked {
    int Value = 0;
};

std::unique_ptr<Ecs::World> Filled(int count, std::vector<Ecs::Entity>* out = nullptr) {
    auto world = std::make_unique<Ecs::World>();
    if (out) out->reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Ecs::Entity e = world->CreateEntityWith(Position{{float(i), 0, 0}}, Velocity{{1, 2, 3}});
        if (out) out->push_back(e);
    }
    return world;
}

void BM_Create(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Ecs::World>();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            world->CreateEntityWith(Position{{float(i), 0, 0}}, Velocity{{1, 2, 3}});
        benchmark::DoNotOptimize(world->EntityCount());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_IterateOne(benchmark::State& state) {
    auto world = Filled(int(state.range(0)));
    auto query = world->Query().All<Position>().Build();
    for (auto _ : state) {
        query.ForEach<Position>([](Position& p) { p.Value.x += 1.0f; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IterateTwo(benchmark::State& state) {
    auto world = Filled(int(state.range(0)));
    auto query = world->Query().All<Position, Velocity>().Build();
    const float dt = 0.016f;
    for (auto _ : state) {
        query.ForEach<Position, const Velocity>(
            [dt](Position& p, const Velocity& v) { p.Value += v.Value * dt; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same work over two plain arrays: the memory-bound floor the chunked layout is measured against.
void BM_IterateTwoPlainArrays(benchmark::State& state) {
    const size_t count = size_t(state.range(0));
    std::vector<Position> positions(count);
    std::vector<Velocity> velocities(count, Velocity{{1, 2, 3}});
    const float dt = 0.016f;
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) positions[i].Value += velocities[i].Value * dt;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AddRemove(benchmark::State& state) {
    std::vector<Ecs::Entity> entities;
    auto world = Filled(int(state.range(0)), &entities);
    for (auto _ : state) {
        for (Ecs::Entity e : entities) world->AddComponent(e, Marked{1});
        for (Ecs::Entity e : entities) world->RemoveComponent<Marked>(e);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_Destroy(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Ecs::Entity> entities;
        auto world = Filled(count, &entities);
        state.ResumeTiming();
        for (Ecs::Entity e : entities) world->DestroyEntity(e);
        benchmark::DoNotOptimize(world->EntityCount());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A parallel update with some real work per entity (a few transcendental functions), on range(0) threads
// (0: every core).
void BM_ParallelUpdate(benchmark::State& state) {
    const int threads = state.range(0) > 0 ? int(state.range(0)) : tbb::info::default_concurrency();
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
    auto world = Filled(1 << 20);
    auto query = world->Query().All<Position, Velocity>().Build();
    for (auto _ : state) {
        query.ParallelForEach<Position, const Velocity>([](Position& p, const Velocity& v) {
            // The same work every frame: a short steering loop on the entity's own velocity.
            Ecs::float3 d = v.Value;
            for (int k = 0; k < 2; ++k) {
                float angle = std::atan2(d.y, d.x) + 0.1f;
                d = Ecs::float3(std::cos(angle), std::sin(angle), std::sqrt(std::abs(d.z) + 1.0f));
            }
            p.Value = d;
        });
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * (1 << 20));
}

}  // namespace

BENCHMARK(BM_Create)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IterateOne)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateTwo)->Arg(16 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateTwoPlainArrays)->Arg(16 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddRemove)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Destroy)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParallelUpdate)->Arg(1)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
