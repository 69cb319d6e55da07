#pragma once
// A match for testing one battle system at a time: the battle scene of MatchFixture with coin, number and
// poison visual templates, a running match controller, and a helper that runs a single system of the
// battle group for one update of a chosen frame time (the rest of the group stays still).
#include <gtest/gtest.h>

#include <memory>

#include "ecs/Transform.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TargetComponent.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/PrefabTemplates.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace MatchTest {

class BattleSystemFixture : public MatchFixture {
protected:
    double worldTime = 0;
    // Further templates StartBattle bakes, with their authored values.
    std::vector<std::pair<GamePlay::TypePrefab, GamePlay::TemplateData>> extraTemplates;

    // The scene, the templates (Empty, Gold, Exp, TextDame, EffectPoison, Prison) and a match on a map of the
    // given stage times, run until the template registry is ready.
    void StartBattle(std::vector<float> stageTimes = {100, 100}) {
        maps->MapDatas = {MakeMap(std::move(stageTimes))};
        BuildScene();
        auto templates = std::make_shared<GamePlay::PrefabTemplatesSO>();
        for (auto [prefab, prefabScale] :
             {std::pair{GamePlay::TypePrefab::Gold, 0.4f}, std::pair{GamePlay::TypePrefab::Exp, 0.3f},
              std::pair{GamePlay::TypePrefab::TextDame, 0.5f},
              std::pair{GamePlay::TypePrefab::EffectPoison, 0.5f},
              std::pair{GamePlay::TypePrefab::Prison, 0.5f}}) {
            const GamePlay::TypePrefab key = prefab;
            const float scale = prefabScale;
            GamePlay::TemplateData data;
            data.Scale = scale;
            templates->ByKey[key] = data;
            runtime->Instantiate(std::string(Name(key)), [&](Engine::Node& n) {
                auto* a = n.AddBehaviour<GamePlay::PrefabAuthoring>();
                a->TypePrefab = key;
                a->Prefab.Scale = scale;
            });
        }
        for (const auto& extra : extraTemplates) {
            const GamePlay::TypePrefab key = extra.first;
            const GamePlay::TemplateData& data = extra.second;
            templates->ByKey[key] = data;
            runtime->Instantiate(std::string(Name(key)), [&](Engine::Node& n) {
                auto* a = n.AddBehaviour<GamePlay::PrefabAuthoring>();
                a->TypePrefab = key;
                a->Prefab = data;
            });
        }
        GamePlay::PrefabController::Instance()->SetPrefabs(templates);
        StartMatch();
        Frames(2);
        ASSERT_TRUE(GamePlay::PrefabController::IsReady());
    }

    template <typename S>
    S& Sys() {
        return *GamePlay::GamePlaySystemGroup::Of(world).GetSystem<S>();
    }
    // One update of system S alone with frame time dt.
    template <typename S>
    void Run(float dt) {
        worldTime += dt;
        world.SetTime(dt, worldTime);
        ASSERT_TRUE(Sys<S>().Update());
    }

    // A creature as the spawner leaves it (without spawner bookkeeping): stats, position, target, state,
    // kind 0 and level 1.
    Ecs::Entity Creature(Ecs::float3 p, float hp) {
        GamePlay::StatusComponent s;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = hp;
        return world.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f}, s,
                                      GamePlay::TargetComponent{}, GamePlay::ActionStateComponent{},
                                      GamePlay::MonsterIndexComponent{0}, GamePlay::LevelComponent{1});
    }
    template <typename T>
    int Count() {
        return world.Query().All<T>().Build().Count();
    }
};

}  // namespace MatchTest
