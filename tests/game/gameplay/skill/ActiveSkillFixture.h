#pragma once
// A match for the active skill systems: the battle scene of BattleSystemFixture with the arrow, frost orb,
// lightning, fire orb, blade and poison zone templates, and helpers for owners, monsters and what the
// systems made.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ecs/Query.h"
#include "engine/core/Node.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

namespace SkillTest {

using namespace Vantor::GamePlay;

class ActiveSkillFixture : public MatchTest::BattleSystemFixture {
protected:
    // The templates to leave out of the scene.
    std::vector<TypePrefab> missing;

    void SetUp() override {
        for (auto [key, scale] :
             {std::pair{TypePrefab::Arrow, 0.3f}, std::pair{TypePrefab::FrostOrb, 0.4f},
              std::pair{TypePrefab::LightningBig, 1.0f}, std::pair{TypePrefab::LightningRandom, 1.0f},
              std::pair{TypePrefab::FireOrb, 0.5f}, std::pair{TypePrefab::Blade, 0.5f},
              std::pair{TypePrefab::PoisonZone, 2.0f}}) {
            if (std::ranges::find(missing, key) != missing.end()) continue;
            TemplateData data;
            data.Scale = scale;
            data.ParticleDuration = 0.5f;
            extraTemplates.push_back({key, data});
        }
        StartBattle();
    }

    // A creature of side Tag with `damage` and AttackSpeed 1, its effect list empty.
    template <typename Tag>
    Ecs::Entity Side(Ecs::float3 p, float hp = 100, float damage = 10) {
        Ecs::Entity e = Creature(p, hp);
        auto status = world.GetComponent<StatusComponent>(e);
        status.CurrentStatus.Damage = status.MaxStatus.Damage = status.BaseStatus.Damage = damage;
        status.CurrentStatus.AttackSpeed = status.MaxStatus.AttackSpeed = 1;
        status.CurrentStatus.Size = status.MaxStatus.Size = 0.5f;
        status.CurrentStatus.MoveSpeed = status.MaxStatus.MoveSpeed = 2;
        world.SetComponent(e, status);
        world.AddComponent(e, Tag{});
        world.AddBuffer<EffectBuffer>(e);
        return e;
    }
    Ecs::Entity Monster(Ecs::float3 p, float hp = 100) { return Side<MonsterTagComponent>(p, hp); }

    // The entities with T, in query order.
    template <typename T>
    std::vector<Ecs::Entity> All() {
        auto a = world.Query().All<T>().Build().ToEntityArray();
        return {a.begin(), a.end()};
    }
    template <typename T>
    T Get(Ecs::Entity e) {
        return world.GetComponent<T>(e);
    }
    Ecs::float3 Position(Ecs::Entity e) { return Get<Ecs::LocalTransform>(e).Position; }
    float Hp(Ecs::Entity e) { return Get<StatusComponent>(e).CurrentStatus.Hp; }
    static Ecs::float3 HeroPosition() { return GamePlayController::PlayerTransform()->WorldPosition(); }
};

}  // namespace SkillTest
