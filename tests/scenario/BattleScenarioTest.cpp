// A shipped map played headless through the app's own frame: monsters come in from beyond the screen
// edges, close in on the hero, and the hero's arrows wear them down; a second match in the same run
// starts with nothing of the first left in the world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "ecs/Query.h"
#include "ecs/Transform.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"
#include "game/gameplay/projectile/ProjectileComponent.h"

using namespace Vantor;
using GamePlay::GamePlayController;

namespace {

// Plays real matches in the full app without a window and judges them from snapshots of the world.
// The fixture loads the battle data once per test and fixes the random seed and map index, so both
// tests start from the same state. Each test then builds a match from that data, advances the app
// in fixed steps and calls Look between them to count monsters and arrows. The random stream, time
// scale and current map are shared statics that outlive a test, so setup seeds the first and
// teardown restores the other two.
class BattleScenario : public ::testing::Test {
protected:
    std::optional<GamePlay::BattleData> data;

    void SetUp() override {
        // The variable is needed only while Load runs. The final 1 overwrites a value already in
        // the environment.
        setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
        Engine::Assets::ClearCache();
        data = GamePlay::BattleData::Load();
        unsetenv("VANTOR_DATA_DIR");
        Engine::Random::InitState(11);
        Map::UIMapController::IndexCurrentMap = 0;
    }
    void TearDown() override {
        Engine::Assets::ClearCache();
        Engine::Time::SetTimeScale(1);
        Map::UIMapController::IndexCurrentMap = 0;
    }

    struct Field {
        int Monsters = 0;
        int Hurt = 0;            // monsters below their full health
        float MeanDistance = 0;  // from the hero
        int Arrows = 0;
    };
    // Reads the hero's transform without a null check, so a match with a hero must be running.
    // With no monsters the mean distance stays 0 instead of dividing by zero.
    static Field Look(Ecs::World& world) {
        Field f;
        auto monsters =
            world.Query()
                .All<GamePlay::MonsterTagComponent, Ecs::LocalTransform, GamePlay::StatusComponent>()
                .Build();
        glm::vec3 hero = GamePlayController::PlayerTransform()->WorldPosition();
        monsters.ForEach<const Ecs::LocalTransform, const GamePlay::StatusComponent>(
            [&](const Ecs::LocalTransform& t, const GamePlay::StatusComponent& s) {
                ++f.Monsters;
                if (s.CurrentStatus.Hp < s.MaxStatus.Hp) ++f.Hurt;
                // Sums flat x and y distances, ignoring z; the sum becomes a mean after the loop.
                f.MeanDistance += glm::length(glm::vec2(t.Position.x - hero.x, t.Position.y - hero.y));
            });
        if (f.Monsters) f.MeanDistance /= float(f.Monsters);
        f.Arrows = world.Query().All<Projectile::ProjectileComponent>().Build().Count();
        return f;
    }
};

TEST_F(BattleScenario, MonstersComeFromBeyondTheScreenCloseInAndTheHeroShootsThem) {
    ASSERT_TRUE(data.has_value());
    Engine::App app;
    const float step = app.Config().FixedStep;
    GamePlay::MatchSetup::Build(app.GetRuntime(), *data);
    // The cast drops a partial step, so a run can end slightly short of the requested seconds but
    // never past them.
    auto steps = [&](float seconds) {
        for (int i = 0; i < int(seconds / step); ++i) app.Step(step);
    };
    steps(2.5f);  // the stage loop waits 2 s before the first row
    ASSERT_TRUE(GamePlay::PrefabController::IsReady());
    Field first = Look(app.World());
    ASSERT_GE(first.Monsters, 1);
    // Spawned just outside the screen rectangle the hero's camera sees.
    const auto min = Monster::MonsterSpawnerSystem::PositionScreenMin;
    const auto max = Monster::MonsterSpawnerSystem::PositionScreenMax;
    EXPECT_LT(min.x, max.x);
    // The nearest edge lies half the shorter side from the centre. For a 10 by 18 rectangle the
    // bound is 5 - 0.5 = 4.5, the half unit being slack for steps already walked.
    EXPECT_GT(first.MeanDistance, std::min(max.x - min.x, max.y - min.y) * 0.5f - 0.5f);

    // Counts samples with an arrow in flight, not arrows: 20 looks, half a second apart, over ten
    // seconds.
    int shotsSeen = 0;
    for (int i = 0; i < 20; ++i) {
        steps(0.5f);
        shotsSeen += Look(app.World()).Arrows > 0;
    }
    Field later = Look(app.World());
    EXPECT_GT(later.Monsters, first.Monsters);
    EXPECT_LT(later.MeanDistance, first.MeanDistance);  // they close in
    EXPECT_GE(shotsSeen, 1);
    EXPECT_GE(later.Hurt, 1);  // arrows landed
    // The controller keeps its own running count, which must match the monsters found in the
    // world.
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), later.Monsters);
}

TEST_F(BattleScenario, ASecondMatchInTheSameRunStartsClean) {
    ASSERT_TRUE(data.has_value());
    Engine::App app;
    const float step = app.Config().FixedStep;
    // The lambda holds the data by reference and runs on each load; the fixture member outlives
    // the app.
    app.GetRuntime().RegisterScene(
        {"GamePlay", "GamePlay", [&](Engine::Runtime& r) { GamePlay::MatchSetup::Build(r, *data); }});
    app.GetRuntime().RegisterScene({"Main", "Main", [](Engine::Runtime&) {}});
    // Taken before any match loads, so both departures are measured against the same empty world.
    const size_t baseline = app.World().EntityCount();
    auto play = [&](float seconds) {
        app.GetRuntime().LoadSceneAsync("GamePlay");
        for (int i = 0; i < int(seconds / step); ++i) app.Step(step);
    };
    auto leave = [&] {
        app.GetRuntime().LoadSceneAsync("Main");
        for (int i = 0; i < 5; ++i) app.Step(step);
    };

    play(6.0f);
    // Kept to show that the second match registers the same number of prefabs, with none left over
    // or doubled.
    const size_t records = GamePlay::PrefabController::Instance()->Count();
    const int monsters = Look(app.World()).Monsters;
    ASSERT_GE(monsters, 1);
    leave();
    EXPECT_EQ(app.World().EntityCount(), baseline);  // templates, records, creatures, spawners, arrows: gone

    play(0.5f);  // the registry is ready, no row has begun
    ASSERT_TRUE(GamePlay::PrefabController::IsReady());
    EXPECT_EQ(GamePlay::PrefabController::Instance()->Count(), records);
    EXPECT_EQ(Look(app.World()).Monsters, 0);
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), 0);
    // Together with the half second above this makes six seconds, the length of the first match.
    for (int i = 0; i < int(5.5f / step); ++i) app.Step(step);
    EXPECT_EQ(GamePlayController::CurrentQuantityMonsters(), Look(app.World()).Monsters);
    EXPECT_GE(Look(app.World()).Monsters, 1);
    leave();
    EXPECT_EQ(app.World().EntityCount(), baseline);
}

}  // namespace
