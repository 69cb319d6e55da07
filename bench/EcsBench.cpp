// ECS benchmarks: create, iterate, add/remove a component, random gets, destroy, command-buffer creates and
// destroys, parallel updates, memory per entity; against two plain arrays (the floor) and a minimal
// sparse-set ECS (bench/SparseSetEcs.h) in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "bench/SparseSetEcs.h"
#include "ecs/Ecs.h"

namespace {

struct Position {
    Ecs::float3 Value{0.0f};
};
struct Velocity {
    Ecs::float3 Value{0.0f};
};
struct Marked {  // the component added and removed: kept in sparse storage
    static constexpr bool SPARSE_STORAGE = true;
    int Value = 0;
};
struct Counted {  // the same value stored in the archetype: the creates' third component
    int Value = 0;
};
struct Heading {
    Ecs::float3 Value{0.0f};
};

// The frame time as systems see it: read at run time, not a constant the compiler folds into the loop.
float FrameTime() {
    static volatile float dt = 0.016f;
    return dt;
}

// Entity order for random access, the same every run.
template <typename T>
std::vector<T> Shuffled(std::vector<T> items) {
    std::mt19937 random(12345);
    std::shuffle(items.begin(), items.end(), random);
    return items;
}

std::unique_ptr<Ecs::World> Filled(int count, std::vector<Ecs::Entity>* out = nullptr) {
    auto world = std::make_unique<Ecs::World>();
    if (out) out->reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Ecs::Entity e = world->CreateEntityWith(Position{{float(i), 0, 0}}, Velocity{{1, 2, 3}});
        if (out) out->push_back(e);
    }
    return world;
}

// The sparse set holding the same entities (and a third component when asked).
std::unique_ptr<Bench::SparseSetEcs> SparseFilled(int count, bool withHeading = false,
                                                  std::vector<uint32_t>* out = nullptr) {
    auto ecs = std::make_unique<Bench::SparseSetEcs>();
    for (int i = 0; i < count; ++i) {
        uint32_t e = ecs->Create();
        ecs->Add(e, Position{{float(i), 0, 0}});
        ecs->Add(e, Velocity{{1, 2, 3}});
        if (withHeading) ecs->Add(e, Heading{});
        if (out) out->push_back(e);
    }
    return ecs;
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
    const float dt = FrameTime();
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
    const float dt = FrameTime();
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) positions[i].Value += velocities[i].Value * dt;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IterateTwoSparseSet(benchmark::State& state) {
    auto ecs = SparseFilled(int(state.range(0)));
    const float dt = FrameTime();
    for (auto _ : state) {
        ecs->Each<Position, Velocity>([dt](Position& p, const Velocity& v) { p.Value += v.Value * dt; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One column of three: the other columns of the chunk are skipped over.
void BM_IterateOneOfThree(benchmark::State& state) {
    auto world = std::make_unique<Ecs::World>();
    for (int i = 0; i < int(state.range(0)); ++i)
        world->CreateEntityWith(Position{{float(i), 0, 0}}, Velocity{{1, 2, 3}}, Heading{});
    auto query = world->Query().All<Position>().Build();
    for (auto _ : state) {
        query.ForEach<Position>([](Position& p) { p.Value.x += 1.0f; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IterateOnePlainArray(benchmark::State& state) {
    std::vector<Position> positions(size_t(state.range(0)));
    for (auto _ : state) {
        for (Position& p : positions) p.Value.x += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IterateOneOfThreeSparseSet(benchmark::State& state) {
    auto ecs = SparseFilled(int(state.range(0)), true);
    for (auto _ : state) {
        ecs->Each<Position>([](Position& p) { p.Value.x += 1.0f; });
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

// The same with a component stored in the archetype: every add and remove moves the entity's row.
void BM_AddRemoveArchetype(benchmark::State& state) {
    std::vector<Ecs::Entity> entities;
    auto world = Filled(int(state.range(0)), &entities);
    for (auto _ : state) {
        for (Ecs::Entity e : entities) world->AddComponent(e, Counted{1});
        for (Ecs::Entity e : entities) world->RemoveComponent<Counted>(e);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_AddRemoveSparseSet(benchmark::State& state) {
    std::vector<uint32_t> entities;
    auto ecs = SparseFilled(int(state.range(0)), false, &entities);
    for (auto _ : state) {
        for (uint32_t e : entities) ecs->Add(e, Marked{1});
        for (uint32_t e : entities) ecs->Remove<Marked>(e);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

// Random gets by entity: GetComponent, a ComponentLookup, the sparse set, and a plain array by index.
void BM_RandomGetComponent(benchmark::State& state) {
    std::vector<Ecs::Entity> entities;
    auto world = Filled(int(state.range(0)), &entities);
    const auto order = Shuffled(entities);
    for (auto _ : state) {
        float sum = 0;
        for (Ecs::Entity e : order) sum += world->GetComponent<Position>(e).Value.x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RandomLookup(benchmark::State& state) {
    std::vector<Ecs::Entity> entities;
    auto world = Filled(int(state.range(0)), &entities);
    const auto order = Shuffled(entities);
    const auto positions = world->Lookup<Position>();
    for (auto _ : state) {
        float sum = 0;
        for (Ecs::Entity e : order) sum += positions[e].Value.x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RandomGetSparseSet(benchmark::State& state) {
    std::vector<uint32_t> entities;
    auto ecs = SparseFilled(int(state.range(0)), false, &entities);
    const auto order = Shuffled(entities);
    for (auto _ : state) {
        float sum = 0;
        for (uint32_t e : order) sum += ecs->Component<Position>(e).Value.x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RandomGetPlainArray(benchmark::State& state) {
    std::vector<Position> positions(size_t(state.range(0)));
    std::vector<uint32_t> indices(positions.size());
    std::iota(indices.begin(), indices.end(), 0u);
    const auto order = Shuffled(indices);
    for (auto _ : state) {
        float sum = 0;
        for (uint32_t i : order) sum += positions[i].Value.x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 100k creates with three components: directly, and recorded into a command buffer then played back. One
// world (and buffer) for every iteration, as a system keeps its own: the previous batch is destroyed
// untimed, so chunks and command storage are reused in both forms.
constexpr int CREATES = 100000;

void DestroyAll(Ecs::World& world, Ecs::Query& query) {
    for (Ecs::Entity e : query.ToEntityArray()) world.DestroyEntity(e);
}

void BM_CreateThreeDirect(benchmark::State& state) {
    Ecs::World world;
    auto made = world.Query().All<Counted>().Build();
    for (auto _ : state) {
        state.PauseTiming();
        DestroyAll(world, made);
        state.ResumeTiming();
        for (int i = 0; i < CREATES; ++i)
            world.CreateEntityWith(Position{{float(i), 0, 0}}, Velocity{{1, 2, 3}}, Counted{i});
        benchmark::DoNotOptimize(world.EntityCount());
    }
    state.SetItemsProcessed(state.iterations() * CREATES);
}

void BM_CreateThreeThroughCommandBuffer(benchmark::State& state) {
    Ecs::World world;
    Ecs::EntityCommandBuffer ecb(world);
    auto made = world.Query().All<Counted>().Build();
    for (auto _ : state) {
        state.PauseTiming();
        DestroyAll(world, made);
        state.ResumeTiming();
        for (int i = 0; i < CREATES; ++i) {
            Ecs::Entity e = ecb.CreateEntity();
            ecb.AddComponent(e, Position{{float(i), 0, 0}});
            ecb.AddComponent(e, Velocity{{1, 2, 3}});
            ecb.AddComponent(e, Counted{i});
        }
        ecb.Playback();
        benchmark::DoNotOptimize(world.EntityCount());
    }
    state.SetItemsProcessed(state.iterations() * CREATES);
}

// 100k destroys recorded from a parallel job through the parallel writer, then played back; range(0)
// threads (0: every core). One world and buffer throughout; each iteration refills the world untimed.
void BM_ParallelWriterDestroy(benchmark::State& state) {
    const int threads = state.range(0) > 0 ? int(state.range(0)) : tbb::info::default_concurrency();
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
    Ecs::World world;
    Ecs::EntityCommandBuffer ecb(world);
    auto query = world.Query().All<Position>().Build();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < CREATES; ++i)
            world.CreateEntityWith(Position{{float(i), 0, 0}}, Velocity{{1, 2, 3}});
        state.ResumeTiming();
        const auto writer = ecb.AsParallelWriter();
        query.ParallelForEach<const Position>(
            [writer](int batch, Ecs::Entity e, const Position&) { writer.DestroyEntity(batch, e); });
        ecb.Playback();
        benchmark::DoNotOptimize(world.EntityCount());
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * CREATES);
}

// Resident bytes per entity of a world of range(0) entities with two 12-byte components, and the same for
// the sparse set: the growth of the process's resident memory (reserved but untouched capacity is not
// memory in use; freed heap is handed back first).
size_t HeapInUse() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

void BM_MemoryPerEntity(benchmark::State& state) {
    double perEntity = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto world = Filled(int(state.range(0)));
        perEntity = double(HeapInUse() - before) / double(state.range(0));
        benchmark::DoNotOptimize(world->EntityCount());
    }
    state.counters["bytes/entity"] = perEntity;
}

void BM_MemoryPerEntitySparseSet(benchmark::State& state) {
    double perEntity = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto ecs = SparseFilled(int(state.range(0)));
        perEntity = double(HeapInUse() - before) / double(state.range(0));
        benchmark::DoNotOptimize(ecs.get());
    }
    state.counters["bytes/entity"] = perEntity;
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

// A light parallel loop (p += v * dt) over 1M entities on range(0) threads: the per-batch overhead shows.
void BM_ParallelLight(benchmark::State& state) {
    const int threads = state.range(0) > 0 ? int(state.range(0)) : tbb::info::default_concurrency();
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
    auto world = Filled(1 << 20);
    auto query = world->Query().All<Position, Velocity>().Build();
    const float dt = FrameTime();
    for (auto _ : state) {
        query.ParallelForEach<Position, const Velocity>(
            [dt](Position& p, const Velocity& v) { p.Value += v.Value * dt; });
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * (1 << 20));
}

// The same light loop over two plain arrays on range(0) threads: what the memory lets threads gain at all.
void BM_ParallelLightPlainArrays(benchmark::State& state) {
    const int threads = state.range(0) > 0 ? int(state.range(0)) : tbb::info::default_concurrency();
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
    const size_t count = 1 << 20;
    std::vector<Position> positions(count);
    std::vector<Velocity> velocities(count, Velocity{{1, 2, 3}});
    const float dt = FrameTime();
    for (auto _ : state) {
        tbb::parallel_for(tbb::blocked_range<size_t>(0, count), [&](const tbb::blocked_range<size_t>& r) {
            for (size_t i = r.begin(); i < r.end(); ++i) positions[i].Value += velocities[i].Value * dt;
        });
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_Create)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IterateOne)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateTwo)->Arg(16 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateTwoPlainArrays)->Arg(16 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateTwoSparseSet)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateOneOfThree)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateOnePlainArray)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateOneOfThreeSparseSet)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddRemove)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRemoveArchetype)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRemoveSparseSet)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomGetComponent)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomLookup)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomGetSparseSet)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomGetPlainArray)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateThreeDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateThreeThroughCommandBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParallelWriterDestroy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryPerEntity)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerEntitySparseSet)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Destroy)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParallelUpdate)->Arg(1)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelLight)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParallelLightPlainArrays)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
