/*
 * Follows a thrown prison through its states: cast, flight, then either a catch that roots the
 * hero or a stop that leaves a waiting trap, and at last its removal. The tests move in
 * half-second steps and place the hero by hand between them, so each distance and timer can be
 * worked out from the numbers in Arena. The system needs exactly one hero, and a prison lives only
 * as long as its caster has the skill.
 */
#include "game/gameplay/skill/SkillPrisonSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/skill/PrisonComponent.h"
#include "game/gameplay/skill/SkillPrisonComponent.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

namespace {

using namespace Vantor;
using Skill::PrisonComponent;
using Skill::SkillPrisonComponent;
using Skill::SkillPrisonSystem;

// Keeps the hero and the caster so that tests can move one and strip the skill from the other;
// both are set by Arena.
class SkillPrisonSystemTest : public MatchTest::BattleSystemFixture {
protected:
    Ecs::Entity hero, caster;

    // A hero of size 0.5 at `heroAt` and a jailer at the origin whose prisons (box 0.5) fly 1 unit per
    // half-second step, root for 1.5 s, stop after 8 units and stay 2 s.
    void Arena(Ecs::float3 heroAt) {
        StartBattle();
        GamePlay::StatusComponent status;
        // Half of the contact distance: the hero's 0.5 plus the prison's 0.5 means a hit below 1
        // unit on an axis.
        status.CurrentStatus.Size = 0.5f;
        hero = world.CreateEntityWith(GamePlay::PlayerTagComponent{}, status,
                                      Ecs::LocalTransform{heroAt, Ecs::Math::Identity(), 1.0f});
        // Roots are delivered as entries in this buffer, and Roots() counts them there.
        world.AddBuffer<GamePlay::EffectBuffer>(hero);
        caster = Creature({0, 0, 0}, 10);
        world.AddComponent(caster, SkillPrisonComponent{.Rate = 6,
                                                        .SpeedFly = 2,
                                                        .SpeedRotation = 3,
                                                        .DurationRoot = 1.5f,
                                                        .MaxDistance = 8,
                                                        .DurationStay = 2,
                                                        .Cooldown = 0});
    }
    // Returns a default entity when there is no prison, and the last one visited if there are
    // several.
    Ecs::Entity Prison() {
        Ecs::Entity found;
        world.Query().All<PrisonComponent>().Build().ForEach<PrisonComponent>(
            [&](Ecs::Entity e, PrisonComponent&) { found = e; });
        return found;
    }
    Ecs::LocalTransform& At(Ecs::Entity e) { return world.GetComponent<Ecs::LocalTransform>(e); }
    // Counts root entries only; the comparison adds 0 or 1.
    int Roots() {
        int n = 0;
        for (const GamePlay::EffectBuffer& e : world.GetBuffer<GamePlay::EffectBuffer>(hero))
            n += e.TypeEffect == GamePlay::TypeEffect::Root;
        return n;
    }
};

TEST_F(SkillPrisonSystemTest, APrisonFliesAtTheHeroCatchesItOnlyPastTheEdgeAndRootsIt) {
    Arena({5, 0, 0});
    Run<SkillPrisonSystem>(0.5f);  // cast
    ASSERT_EQ(Count<PrisonComponent>(), 1);
    const Ecs::Entity prison = Prison();
    // The cooldown is set to the rate, 6 s. The steps in this test and the next stay below that,
    // so no second prison is thrown.
    EXPECT_FLOAT_EQ(world.GetComponent<SkillPrisonComponent>(caster).Cooldown, 6);
    // A copy of the launch state, unaffected by later steps.
    const PrisonComponent launched = world.GetComponent<PrisonComponent>(prison);
    EXPECT_EQ(launched.Direction, Ecs::float3(1, 0, 0));
    EXPECT_EQ(launched.BoundsExtent, Ecs::float3(0.5f));
    EXPECT_EQ(launched.EntitySkill, caster);
    EXPECT_TRUE(world.HasComponent<GamePlay::StatusComponent>(prison));

    // The cast step does not move the prison, so four further steps of 2 * 0.5 = 1 unit bring it
    // to x = 4.
    for (int i = 0; i < 4; ++i) Run<SkillPrisonSystem>(0.5f);
    EXPECT_FLOAT_EQ(At(prison).Position.x, 4);  // |4 - 5| equals 0.5 + 0.5: touching is no hit
    EXPECT_NE(At(prison).Rotation, Ecs::Math::Identity());
    EXPECT_EQ(Roots(), 0);

    Run<SkillPrisonSystem>(0.5f);
    // The catch places the prison 0.2 above the hero's position and takes the spin out of its
    // rotation.
    EXPECT_EQ(At(prison).Position, Ecs::float3(5, 0.2f, 0));
    EXPECT_EQ(At(prison).Rotation, Ecs::Math::Identity());
    ASSERT_EQ(Roots(), 1);
    const GamePlay::EffectBuffer root = world.GetBuffer<GamePlay::EffectBuffer>(hero)[0];
    EXPECT_FLOAT_EQ(root.Duration, 1.5f);
    EXPECT_FLOAT_EQ(root.Value, 0);
    EXPECT_TRUE(world.GetComponent<PrisonComponent>(prison).IsRooting);

    At(hero).Position = {0, -30, 0};  // the caught prison stays put and roots no more
    Run<SkillPrisonSystem>(0.5f);
    Run<SkillPrisonSystem>(0.5f);
    EXPECT_TRUE(world.Exists(prison));
    // A caught prison lasts for the root time of 1.5 s, three steps, and not for the 2 s that a
    // missed one stays.
    Run<SkillPrisonSystem>(0.5f);  // 1.5 s after the catch
    EXPECT_FALSE(world.Exists(prison));
    EXPECT_EQ(Roots(), 1);
}

TEST_F(SkillPrisonSystemTest, AMissStopsPastTheRangeAndStaysAsATrap) {
    Arena({5, 0, 0});
    Run<SkillPrisonSystem>(0.5f);
    const Ecs::Entity prison = Prison();
    At(hero).Position = {0, -30, 0};  // dodged after the throw
    // The range has to be exceeded, not just reached: at x = 8 the distance equals the limit and
    // the prison flies on, so it stops at 9 in the ninth step with its full stay time.
    for (int i = 0; i < 9; ++i) Run<SkillPrisonSystem>(0.5f);
    const PrisonComponent stopped = world.GetComponent<PrisonComponent>(prison);
    EXPECT_TRUE(stopped.IsDestroying);
    EXPECT_FLOAT_EQ(stopped.TimerDestroy, 2);
    EXPECT_FLOAT_EQ(At(prison).Position.x, 9);
    EXPECT_EQ(At(prison).Rotation, Ecs::Math::Identity());
    Run<SkillPrisonSystem>(0.5f);
    EXPECT_FLOAT_EQ(At(prison).Position.x, 9);  // no longer flies

    // 0.2 units away is within contact distance, and only 1 s of the 2 s stay has gone by, so the
    // trap still catches.
    At(hero).Position = {9.2f, 0, 0};  // walks into the trap
    Run<SkillPrisonSystem>(0.5f);
    EXPECT_EQ(Roots(), 1);
    EXPECT_TRUE(world.GetComponent<PrisonComponent>(prison).IsRooting);
}

TEST_F(SkillPrisonSystemTest, PrisonsGoWithTheirCasterAndNothingRunsWithoutOneHero) {
    Arena({30, 0, 0});
    // The second entity has the player tag and nothing else, which is how the query below picks it
    // out for removal.
    world.AddComponent(world.CreateEntity(), GamePlay::PlayerTagComponent{});  // two heroes: nothing at all
    Run<SkillPrisonSystem>(0.5f);
    EXPECT_EQ(Count<PrisonComponent>(), 0);
    // An untouched cooldown shows that the cast was skipped altogether, not merely that the prison
    // failed to appear.
    EXPECT_FLOAT_EQ(world.GetComponent<SkillPrisonComponent>(caster).Cooldown, 0);
    world.DestroyEntity(world.Query()
                            .All<GamePlay::PlayerTagComponent>()
                            .None<GamePlay::StatusComponent>()
                            .Build()
                            .ToEntityArray()[0]);
    Run<SkillPrisonSystem>(0.5f);
    const Ecs::Entity prison = Prison();
    ASSERT_TRUE(world.Exists(prison));
    // The caster itself stays alive; losing the skill component is enough to remove its prison on
    // the next run.
    world.RemoveComponent<SkillPrisonComponent>(caster);
    Run<SkillPrisonSystem>(0.5f);
    EXPECT_FALSE(world.Exists(prison));
}

// Needs no scene. An offset of (3, 4) has length 5 and gives (0.6, 0.8); an offset of zero length
// cannot be normalised, so the result falls back to the x axis.
TEST(SkillPrisonLaunchTest, TheDirectionIsAUnitVectorAndACasterOnTheHeroFallsBack) {
    struct Case {
        Ecs::float3 From, To, Expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 4, 0}, {0, 1, 0}},
        {{1, 1, 0}, {4, 5, 0}, {0.6f, 0.8f, 0}},
        {{2, 3, 0}, {2, 3, 0}, {1, 0, 0}},  // on the hero: no NaN
    };
    for (const Case& c : cases) {
        const Ecs::float3 d = SkillPrisonSystem::LaunchDirection(c.From, c.To);
        EXPECT_NEAR(d.x, c.Expected.x, 1e-6f);
        EXPECT_NEAR(d.y, c.Expected.y, 1e-6f);
        EXPECT_NEAR(d.z, c.Expected.z, 1e-6f);
    }
}

}  // namespace
