// A full battle frame: 20,000 creatures fighting round the hero, 1,000 arrows in flight, 10,000 coins on
// the ground and 2,000 damage-number glyphs, with every battle system of the battle group updating once
// per frame on 8 threads. Reports the frame's cost, each system's share of it, the frame against the
// 16.7 ms of a 60 Hz frame, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
// GCC takes the counting operator delete, inlined into the counters' string handling, for a free of a
// non-heap pointer.
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#include "ecs/Ecs.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CoinComponent.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/base/TextDameSpawnComponent.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/PrefabTemplates.h"
#include "game/gameplay/monster/AttackComponent.h"
#include "game/gameplay/projectile/ProjectileComponent.h"

using namespace Vantor::GamePlay;
using Vantor::Monster::AttackComponent;
using Vantor::Projectile::ProjectileComponent;
using Vantor::Projectile::ProjectileHitTargetBuffer;

namespace {

constexpr int CREATURES = 20000;
constexpr int PROJECTILES = 1000;
constexpr int COINS = 10000;
constexpr int NUMBERS = 500;  // four digits each: 2,000 glyph instances
constexpr float AREA_PER_CREATURE = 4.0f;
constexpr float FRAME_BUDGET_MS = 16.7f;
constexpr float DT = 1.0f / 60.0f;

// The battle field. Nothing dies and nothing is paid out, so every frame does the same work: creatures
// are too tough to fall, coins lie beyond the collect distance (there is no match controller, so it is
// 0), numbers live for ever, and no template is baked, so strikes show no new numbers.
struct Field {
    Ecs::World World;
    std::unique_ptr<Engine::Runtime> Runtime = std::make_unique<Engine::Runtime>();
    GamePlaySystemGroup* Group = nullptr;
    Ecs::Random Random{4242};
    Ecs::Entity Hero;
    double Elapsed = 0;

    Field() {
        Engine::DefaultWorld::Set(&World);
        // The glyph size comes from the authored TextDame template.
        auto templates = std::make_shared<PrefabTemplatesSO>();
        TemplateData glyph;
        glyph.Scale = 0.3f;
        templates->ByKey[TypePrefab::TextDame] = glyph;
        Runtime->Instantiate("Registry", [&](Engine::Node& n) { n.AddBehaviour<PrefabController>(); });
        PrefabController::Instance()->SetPrefabs(templates);
        Group = &GamePlaySystemGroup::Of(World);

        const float side = std::sqrt(float(CREATURES) * AREA_PER_CREATURE);
        auto any = [&] {
            return Ecs::float3(Random.NextFloat(-side, side) * 0.5f, Random.NextFloat(-side, side) * 0.5f, 0);
        };
        Hero = Creature<PlayerTagComponent>({0, 0, 0}, false);
        for (int i = 0; i < CREATURES; ++i) Creature<MonsterTagComponent>(any(), true);
        for (int i = 0; i < PROJECTILES; ++i) {
            const Ecs::float3 p = any();
            const float angle = Random.NextFloat(0.0f, 6.2831853f);
            Ecs::Entity e = World.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f},
                                                   ProjectileComponent{p,
                                                                       {std::cos(angle), std::sin(angle), 0},
                                                                       1.0f,
                                                                       Ecs::float3(0.3f),
                                                                       1.0e6f,
                                                                       TypeCreature::Monster,
                                                                       true,
                                                                       Hero,
                                                                       1.0f});
            World.AddBuffer<ProjectileHitTargetBuffer>(e);
        }
        for (int i = 0; i < COINS; ++i) {
            Ecs::float3 p = any();
            if (std::abs(p.x) < 1 && std::abs(p.y) < 1) p.x += 2;
            World.CreateEntityWith(CoinComponent{i % 2 ? CoinType::Gold : CoinType::Exp, 5},
                                   Ecs::LocalTransform{p, Ecs::Math::Identity(), 0.4f});
        }
        for (int i = 0; i < NUMBERS; ++i)
            World.CreateEntityWith(TextDameSpawnComponent{{1234, 0, i % 5 == 0, false}, any(), 1.0e9f});
    }
    ~Field() {
        Runtime.reset();
        Engine::DefaultWorld::Set(nullptr);
    }
    template <typename Tag>
    Ecs::Entity Creature(Ecs::float3 p, bool monster) {
        StatusComponent s;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = 1.0e9f;
        s.CurrentStatus.Range = 0.6f;
        s.CurrentStatus.MoveSpeed = s.MaxStatus.MoveSpeed = 0.01f;  // the crowd keeps its density
        s.CurrentStatus.Size = 0.5f;
        s.CurrentStatus.Damage = 1.0f;
        s.CurrentStatus.AttackSpeed = 1.0f;
        s.CurrentStatus.RegenerationHp = 1.0f;
        Ecs::Entity e = World.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f}, s,
                                               TargetComponent{}, ActionStateComponent{}, Tag{});
        World.AddComponent(e, TargetableComponent{p, e});
        auto effects = World.AddBuffer<EffectBuffer>(e);
        if (!monster) return e;
        // A slow that outlasts the run and a bleed too weak to matter: both kinds of effect work every frame.
        effects.Add(EffectBuffer{1.0e9f, -0.1f, TypeEffect::AdjustMoveSpeed, TypePrefab::None, true});
        effects.Add(EffectBuffer{1.0e9f, 0.5f, TypeEffect::Bleed});
        World.AddComponent(e, MoveToTargetComponent{});
        World.AddComponent(e, AttackComponent{});
        World.AddComponent(e, MonsterIndexComponent{0});
        World.AddComponent(e, LevelComponent{1});
        return e;
    }
    // One battle update; with `times` and `allocations`, each system's wall time and heap allocations are
    // added to its entries.
    void Step(std::vector<double>* times = nullptr, std::vector<long long>* allocations = nullptr) {
        Elapsed += DT;
        World.SetTime(DT, Elapsed);
        const auto& systems = Group->Systems();
        for (size_t i = 0; i < systems.size(); ++i) {
            const long long allocated = g_allocations.load();
            const auto start = std::chrono::steady_clock::now();
            systems[i]->Update();
            if (times)
                (*times)[i] +=
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
            if (allocations) (*allocations)[i] += g_allocations.load() - allocated;
        }
    }
};

// The whole battle update on 8 threads, each system's share and the frame against the 60 Hz budget.
void BM_FullBattleFrame(benchmark::State& state) {
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 8);
    Engine::Random::InitState(3);
    Field field;
    for (int i = 0; i < 10; ++i) field.Step();  // warm-up: lists and grids reach their size
    const auto& systems = field.Group->Systems();
    std::vector<double> times(systems.size(), 0.0);
    std::vector<long long> allocations(systems.size(), 0);
    for (auto _ : state) field.Step(&times, &allocations);

    double total = 0;
    long long allocated = 0;
    for (size_t i = 0; i < systems.size(); ++i) {
        total += times[i];
        allocated += allocations[i];
    }
    const double frames = double(state.iterations());
    const double frameMs = total / frames;
    state.counters["frame_ms"] = frameMs;
    state.counters["x_of_16.7ms"] = frameMs / FRAME_BUDGET_MS;
    state.counters["x_of_4ms_target"] = frameMs / 4.0;
    state.counters["allocs/frame"] = double(allocated) / frames;
    for (size_t i = 0; i < systems.size(); ++i) {
        std::string name = systems[i]->Name();
        if (auto colon = name.rfind(':'); colon != std::string::npos) name = name.substr(colon + 1);
        state.counters["%" + name] = total > 0 ? 100.0 * times[i] / total : 0.0;
        if (allocations[i] > 0) state.counters["allocs/frame:" + name] = double(allocations[i]) / frames;
    }
}
BENCHMARK(BM_FullBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
