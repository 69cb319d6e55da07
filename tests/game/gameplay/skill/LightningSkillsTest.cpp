// The two lightning skills: where the strikes fall, how many, and their cooldowns.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/LightningComponent.h"
#include "game/gameplay/skill/SkillLightningBigComponent.h"
#include "game/gameplay/skill/SkillLightningBigSystem.h"
#include "game/gameplay/skill/SkillLightningRandomComponent.h"
#include "game/gameplay/skill/SkillLightningRandomSystem.h"
#include "tests/game/gameplay/skill/ActiveSkillFixture.h"

using namespace SkillTest;
using Vantor::Skill::SkillLightningBigComponent;
using Vantor::Skill::SkillLightningBigSystem;
using Vantor::Skill::SkillLightningRandomComponent;
using Vantor::Skill::SkillLightningRandomSystem;

namespace {

// Adds strike lookups to the active skill fixture. A strike is an entity with a
// LightningComponent, so its place, target and damage can be read straight from the world after a
// Run.
class LightningSkillsTest : public ActiveSkillFixture {
protected:
    // The strikes' positions, in query order.
    std::vector<Ecs::float3> Strikes() {
        std::vector<Ecs::float3> out;
        for (Ecs::Entity e : All<LightningComponent>()) out.push_back(Position(e));
        return out;
    }
    // Removes strikes and monsters but keeps the hero, so one test can go through several layouts
    // with the same caster.
    void Clear() {
        for (Ecs::Entity e : All<LightningComponent>()) world.DestroyEntity(e);
        for (Ecs::Entity e : All<MonsterTagComponent>()) world.DestroyEntity(e);
    }
};

}  // namespace

TEST_F(LightningSkillsTest, TheClusterCentreIsTheLiveMonsterWithTheMostNeighbours) {
    // The search radius is 2. In the crowd row four monsters each have three neighbours, so the
    // first of them wins over the loner listed before it. In the radius row, leaving out a
    // distance of exactly 2 would make all three equal and return {0, 9, 0}. In the last row the
    // first two are 2.5 apart along z only; a flat distance would pair them and move the centre to
    // the origin.
    struct Case {
        const char* Name;
        std::vector<Ecs::float3> Monsters;
        Ecs::float3 Centre;
    } cases[] = {
        {"none", {}, {0, 0, 0}},
        {"a lone monster", {{7, 3, 0}}, {7, 3, 0}},
        {"spread out: the first", {{5, 0, 0}, {20, 0, 0}, {40, 0, 0}}, {5, 0, 0}},
        {"a tie: the first in order", {{10, 0, 0}, {11, 0, 0}, {30, 0, 0}, {31, 0, 0}}, {10, 0, 0}},
        {"the crowd", {{-20, 0, 0}, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}, {6, 6, 0}}, {5, 5, 0}},
        {"a neighbour exactly at the radius counts", {{0, 9, 0}, {2, 0, 0}, {4, 0, 0}}, {2, 0, 0}},
        {"in three dimensions", {{0, 0, 0}, {0, 0, 2.5f}, {9, 0, 0}, {9, 1, 0}, {9, 9, 9}}, {9, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Monsters of the previous row would otherwise join this row's clusters.
        Clear();
        for (Ecs::float3 p : c.Monsters) Monster(p);
        EXPECT_EQ(Sys<SkillLightningBigSystem>().GetClusterCenterWithMostMonsters(2), c.Centre);
    }
    // Dying monsters are not counted.
    Clear();
    Monster({1, 1, 0});
    // The two dying monsters are one apart and would beat the lone live one if they were counted.
    for (Ecs::float3 p : {Ecs::float3(8, 8, 0), Ecs::float3(8, 9, 0)})
        world.AddComponent(Monster(p), DeadComponent{1});
    EXPECT_EQ(Sys<SkillLightningBigSystem>().GetClusterCenterWithMostMonsters(2), Ecs::float3(1, 1, 0));
}

TEST_F(LightningSkillsTest, TheBigStrikeFallsOnTheClusterForTheHeroAndOnTheHeroForAMonster) {
    Monster({3, 3, 0});
    Monster({3, 4, 0});
    Ecs::Entity hero = Side<PlayerTagComponent>({0, 0, 0}, 100, 20);
    world.AddComponent(hero, SkillLightningBigComponent{2, 1.5f, 4, 0.5f, TypeCreature::Monster});
    // 0.3 of the 0.5 s delay has passed, so 0.2 s is left and nothing may fall yet.
    Run<SkillLightningBigSystem>(0.3f);
    EXPECT_TRUE(Strikes().empty());
    Run<SkillLightningBigSystem>(9.0f);  // far past the Rate: still one strike this frame
    ASSERT_EQ(Strikes().size(), 1u);
    // Both monsters have one neighbour, so the tie goes to the first one made.
    EXPECT_EQ(Strikes()[0], Ecs::float3(3, 3, 0));
    Ecs::Entity strike = All<LightningComponent>()[0];
    EXPECT_EQ(Get<LightningComponent>(strike).TypeTarget, TypeCreature::Monster);
    EXPECT_FLOAT_EQ(Get<LightningComponent>(strike).Radius, 2.0f);
    // The strike carries its own status, with the caster's damage already multiplied: 20 x 1.5 =
    // 30.
    EXPECT_FLOAT_EQ(Get<StatusComponent>(strike).CurrentStatus.Damage, 30.0f);
    // The long step overshoots by 8.8 s, but the cooldown restarts at the full Rate and no casts
    // are made up for.
    EXPECT_FLOAT_EQ(Get<SkillLightningBigComponent>(hero).Cooldown, 4.0f);

    // A monster's strike lands where the hero stands.
    world.RemoveComponent<SkillLightningBigComponent>(hero);
    // The strike is aimed at this transform. The hero entity was created at the origin, so the two
    // places can be told apart.
    GamePlayController::PlayerTransform()->SetWorldPosition({-4, 2, 0});
    Ecs::Entity monster = Monster({9, 9, 0});
    world.AddComponent(monster, SkillLightningBigComponent{2, 1, 4, 0, TypeCreature::Player});
    Run<SkillLightningBigSystem>(0.1f);
    // The hero's earlier strike is still in the world, hence two. Counting by position avoids
    // relying on which comes first in the query.
    ASSERT_EQ(Strikes().size(), 2u);
    EXPECT_TRUE(std::ranges::count(Strikes(), Ecs::float3(-4, 2, 0)) == 1);
}

TEST_F(LightningSkillsTest, RandomStrikesFallOnDistinctMonstersAndAnEmptyCastStillWaits) {
    Ecs::Entity hero = Side<PlayerTagComponent>({0, 0, 0});
    world.AddComponent(hero, SkillLightningRandomComponent{3, 1, 1, 5, 0, TypeCreature::Monster});
    Run<SkillLightningRandomSystem>(0.1f);  // no live monster: nothing struck, the Rate spent
    EXPECT_TRUE(Strikes().empty());
    EXPECT_FLOAT_EQ(Get<SkillLightningRandomComponent>(hero).Cooldown, 5.0f);

    // One lucky draw could hit two different monsters, so the cast is repeated. Three strikes are
    // asked for but only two monsters live, so the number drops to two and neither is hit twice.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Clear();
        Monster({2, 0, 0});
        Monster({0, 7, 0});
        world.AddComponent(Monster({5, 5, 0}), DeadComponent{1});
        // Sets the cooldown back to 0; the cast before left it at 5 and this round would stay
        // silent.
        world.SetComponent(hero, SkillLightningRandomComponent{3, 1, 1, 5, 0, TypeCreature::Monster});
        Run<SkillLightningRandomSystem>(0.1f);
        auto strikes = Strikes();
        ASSERT_EQ(strikes.size(), 2u);
        EXPECT_EQ(std::ranges::count(strikes, Ecs::float3(2, 0, 0)), 1);
        EXPECT_EQ(std::ranges::count(strikes, Ecs::float3(0, 7, 0)), 1);
    }
}

TEST_F(LightningSkillsTest, AMonstersRandomStrikesAllFallOnTheHero) {
    GamePlayController::PlayerTransform()->SetWorldPosition({1, -3, 0});
    Ecs::Entity monster = Monster({9, 9, 0});
    // A second live monster stands by as a wrong target. With the hero as target there is no limit
    // of one strike per target, so all three land on the same spot.
    Monster({2, 2, 0});
    world.AddComponent(monster, SkillLightningRandomComponent{3, 1, 1, 5, 0, TypeCreature::Player});
    Run<SkillLightningRandomSystem>(0.1f);
    auto strikes = Strikes();
    ASSERT_EQ(strikes.size(), 3u);
    for (Ecs::float3 p : strikes) EXPECT_EQ(p, Ecs::float3(1, -3, 0));
    for (Ecs::Entity e : All<LightningComponent>())
        EXPECT_EQ(Get<LightningComponent>(e).TypeTarget, TypeCreature::Player);
}
