// The creatures' share of a battle frame at 20,000 monsters: the visibility culling, the animation clocks
// with the per-kind instance lists, and the instanced drawing on the recording renderer. Reports each
// step's time, the drawing against its 1 ms budget and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench/AllocationCounter.h"
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#include "ecs/Ecs.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/RendererSystem.h"
#include "game/gameplay/monster/AnimationComponent.h"
#include "game/gameplay/monster/AnimationSystem.h"
#include "game/gameplay/monster/MonstersController.h"

using namespace Vantor::GamePlay;
using Vantor::Monster::AnimationComponent;
using Vantor::Monster::AnimationSystem;

namespace {

// Builds one world of monsters spread evenly over the four kinds and steps it frame by frame,
// timing three stages apart from each other. Field owns the world, the runtime that holds the
// monster table, and the renderer; its constructor fills them, and Step advances the clock, then
// runs culling, animation and drawing in that order. The benchmark steps a few frames unmeasured,
// lets later steps add into shared per-stage totals, and divides these by the frame count at the
// end.
constexpr int CREATURES = 20000;
constexpr int KINDS = 4;
constexpr float DT = 1.0f / 60.0f;
// Only the divisor of a reported ratio; a run over budget still completes.
constexpr float DRAW_BUDGET_MS = 1.0f;

Vantor::Monster::MonsterData Kind(int i) {
    Vantor::Monster::MonsterData m;
    m.Id = "kind" + std::to_string(i);
    m.AnimationFrameDuration = 0.1f;
    for (ActionState s : ACTION_STATES) {
        // Each action owns four consecutive frames: state 2 starts at index 8 and plays 8 to 11.
        // The 16 rectangles below therefore serve states numbered 0 to 3.
        m.AnimationIndexes[s] = int(s) * 4;
        m.AnimationCounts[s] = 4;
        // Every action repeats except death, which plays once.
        m.AnimationLoops[s] = s != ActionState::Dead;
    }
    // Each rectangle is 1/16 of the texture wide and full height, so frame 8 starts at u = 0.5.
    for (int f = 0; f < 16; ++f) m.AnimationUVRects.push_back({0.0625f * float(f), 0.0f, 0.0625f, 1.0f});
    m.AnimationScale = 1.0f;
    m.AnimationTexture2D = "bench_creatures_" + std::to_string(i);  // no atlas: drawn untextured
    return m;
}

struct Field {
    Ecs::World World;
    std::unique_ptr<Engine::Runtime> Runtime = std::make_unique<Engine::Runtime>();
    std::unique_ptr<Engine::Renderer> Renderer = Engine::Renderer::Create(Engine::RendererKind::Recording);
    // Borrowed from the world's system group, as is Animation; neither is deleted here.
    RendererSystem* Culling = nullptr;
    AnimationSystem* Animation = nullptr;
    double Elapsed = 0;

    explicit Field(float visibleShare) {
        // Set before the runtime and systems are built, so that code reaching for the default
        // world during setup finds this one.
        Engine::DefaultWorld::Set(&World);
        auto table = std::make_shared<Vantor::Monster::MonsterDataSO>();
        for (int i = 0; i < KINDS; ++i) table->MonstersData.push_back(Kind(i));
        Runtime->Instantiate("Monsters", [&](Engine::Node& n) {
            n.AddBehaviour<Vantor::Monster::MonstersController>()->SetMonsterData(table);
        });
        auto& group = World.Simulation().AddSystem<Ecs::SystemGroup>();
        Culling = &group.AddSystem<RendererSystem>();
        Animation = &group.AddSystem<AnimationSystem>();
        // A field of one creature per 4 square units; the camera sees `visibleShare` of it.
        const float side = std::sqrt(float(CREATURES) * 4.0f);
        Engine::OrthographicCamera camera;
        camera.Aspect = 1.0f;
        // The share is an area, so each side scales by its square root: 25% gives half of the
        // field's half-side, about 70.7 of 141.4 units.
        camera.Size = side * 0.5f * std::sqrt(visibleShare);
        Culling->SetCamera(camera);
        // The fixed seed gives the same positions in every run.
        Ecs::Random random{77};
        for (int i = 0; i < CREATURES; ++i) {
            const Ecs::float3 p(random.NextFloat(-side, side) * 0.5f, random.NextFloat(-side, side) * 0.5f, 0);
            StatusComponent s;
            s.CurrentStatus.Hp = s.MaxStatus.Hp = 10;
            s.CurrentStatus.MoveSpeed = 1.0f + float(i % 3);
            s.CurrentStatus.AttackSpeed = 1.0f;
            // State repeats every three creatures and kind every four, so all twelve pairings
            // occur.
            World.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f}, Ecs::LocalToWorld{}, s,
                                   ActionStateComponent{ActionState(i % 3)}, MonsterIndexComponent{i % KINDS},
                                   AnimationComponent{}, RendererComponent::Default());
        }
    }
    ~Field() {
        // The runtime goes first, while the default world is still set; left to member
        // destruction, it would go after the pointer was cleared.
        Runtime.reset();
        Engine::DefaultWorld::Set(nullptr);
    }
    // One frame; adds each step's wall time (culling, animation, drawing) and allocations.
    void Step(double* times = nullptr, long long* allocations = nullptr) {
        // Null arguments run the frame without recording anything, as the warm-up does.
        Elapsed += DT;
        World.SetTime(DT, Elapsed);
        auto timed = [&](int slot, auto&& work) {
            const long long allocated = g_allocations.load();
            const auto start = std::chrono::steady_clock::now();
            work();
            if (times) times[slot] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (allocations) allocations[slot] += g_allocations.load() - allocated;
        };
        // The systems are called directly, not through their group, so each gets its own slot.
        timed(0, [&] { Culling->Update(); });
        timed(1, [&] { Animation->Update(); });
        // Beginning and ending the frame stay outside the timed slots.
        Renderer->BeginFrame(540, 960, Engine::Color{0, 0, 0, 1});
        timed(2, [&] { Animation->Render(*Renderer, 1); });
        Renderer->EndFrame();
    }
};

// Culling, animation and drawing on 8 threads; the argument is the visible share of the creatures in %.
void BM_CreatureFrame(benchmark::State& state) {
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 8);
    Field field(float(state.range(0)) / 100.0f);
    // Ten unrecorded frames keep first-use growth out of the averages.
    for (int i = 0; i < 10; ++i) field.Step();
    double times[3] = {0, 0, 0};
    long long allocations[3] = {0, 0, 0};
    for (auto _ : state) field.Step(times, allocations);
    const double frames = double(state.iterations());
    int visible = 0;
    // Counts instances in the batches left by the last step, not an average over the run.
    for (const auto& batch : field.Animation->Batches()) visible += int(batch.Matrices.size());
    state.counters["visible"] = visible;
    state.counters["draws"] = double(field.Renderer->Draws().Commands().size());
    state.counters["culling_ms"] = times[0] / frames;
    state.counters["animation_ms"] = times[1] / frames;
    state.counters["drawing_ms"] = times[2] / frames;
    // Above 1 means over budget: 0.4 ms reads as 0.4.
    state.counters["drawing_x_of_1ms"] = times[2] / frames / DRAW_BUDGET_MS;
    state.counters["allocs/frame"] = double(allocations[0] + allocations[1] + allocations[2]) / frames;
}
// Real time is used because work on other threads would be missed by the main thread's CPU time.
// The 120 iterations simulate two seconds.
BENCHMARK(BM_CreatureFrame)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
