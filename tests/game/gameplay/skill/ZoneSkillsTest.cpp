// The zone skills: fire orbs circling their owner, blades wandering round it, and timed poison zones.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/gameplay/base/AoeZoneComponent.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/gameplay/AoeZoneSystem.h"
#include "game/gameplay/gameplay/EffectSystem.h"
#include "game/gameplay/skill/BladeComponent.h"
#include "game/gameplay/skill/FireOrbComponent.h"
#include "game/gameplay/skill/PoisonZoneComponent.h"
#include "game/gameplay/skill/SkillDanceOfBladeComponent.h"
#include "game/gameplay/skill/SkillDanceOfBladeSystem.h"
#include "game/gameplay/skill/SkillFireOrbComponent.h"
#include "game/gameplay/skill/SkillFireOrbSystem.h"
#include "game/gameplay/skill/SkillPoisonZoneComponent.h"
#include "game/gameplay/skill/SkillPoisonZoneSystem.h"
#include "tests/game/gameplay/skill/ActiveSkillFixture.h"

using namespace SkillTest;
using namespace Vantor::Skill;

namespace {

// Compares each axis separately so that a failure names the one that is off. The tolerance absorbs
// the rounding of sine and cosine.
void ExpectNear(Ecs::float3 actual, Ecs::float3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Speed is in degrees per second. Radius is the distance from the owner, while Size sets the hit
// radius and the scale of each orb. IsUpdated false asks the system to build the orbs.
SkillFireOrbComponent Orbs(int quantity) {
    return {.Quantity = quantity,
            .PercentDame = 0.5f,
            .Speed = 90,
            .Radius = 2,
            .Size = 1.5f,
            .RateDame = 0.25f,
            .IsUpdated = false,
            .TypeTarget = TypeCreature::Monster};
}

// A range of 0 drops the zones exactly on the owner. Cooldown 0 makes the first update cast at
// once, and Rate is the wait until the next cast, not to be confused with RateDame, the time
// between damage ticks.
SkillPoisonZoneComponent Poison(float range) {
    return {.Quantity = 3,
            .RadiusZone = 2,
            .Range = range,
            .DurationZone = 3,
            .PercentZoneDame = 0.2f,
            .PercentHpPoisonDame = 0.02f,
            .PercentSlow = 0.3f,
            .DurationEffect = 4,
            .Rate = 5,
            .RateDame = 0.5f,
            .Cooldown = 0,
            .TypeTarget = TypeCreature::Monster};
}

class ZoneSkillsTest : public ActiveSkillFixture {};

class MissingOrbTemplateTest : public ActiveSkillFixture {
protected:
    // The list has to be filled before the base SetUp runs, because that is where the templates
    // are set up.
    void SetUp() override {
        missing = {TypePrefab::FireOrb, TypePrefab::Blade, TypePrefab::PoisonZone};
        ActiveSkillFixture::SetUp();
    }
};

}  // namespace

// Checks the pure position formula without a world: the angle is 360 * index / count + speed *
// time, measured from the x axis.
TEST(FireOrbOrbitTest, OrbsStayEvenlySpacedAndTurnCounterClockwiseOnOneClock) {
    // The height of a point 120 degrees round a circle of radius 2, that is 2 * sin(120) =
    // sqrt(3).
    const float h = std::sqrt(3.0f);
    struct Case {
        int Index;
        // Seconds on the shared clock. All orbs use the same time, which keeps their spacing
        // fixed.
        float T;
        Ecs::float3 Offset;
    } cases[] = {
        {0, 0, {2, 0, 0}}, {1, 0, {-1, h, 0}},  {2, 0, {-1, -h, 0}},  // 120 degrees apart
        {0, 1, {0, 2, 0}}, {1, 1, {-h, -1, 0}}, {2, 1, {h, -1, 0}},   // a second on: 90 more degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Index << " at " << c.T);
        // Worked through for index 1 at one second: 120 + 90 = 210 degrees, and 2 * (cos, sin) of
        // that is (-sqrt(3), -1).
        ExpectNear(SkillFireOrbSystem::GetOrbitPosition(FireOrbComponent{c.Index, 3, 90, 2}, c.T), c.Offset);
    }
}

// Follows the orbs of two owners through creation, a move, a level change and the loss of an
// owner, so that work for one owner cannot disturb the other unnoticed.
TEST_F(ZoneSkillsTest, OrbsAreBuiltOnGrantRebuiltOnALevelChangeAndGoWithTheirOwner) {
    Ecs::Entity hero = Side<PlayerTagComponent>({3, 4, 0});
    Ecs::Entity other = Side<PlayerTagComponent>({-9, 0, 0});
    world.AddComponent(hero, Orbs(2));
    world.AddComponent(other, Orbs(1));
    Run<SkillFireOrbSystem>(0.1f);  // both new owners built in one update
    EXPECT_TRUE(Get<SkillFireOrbComponent>(hero).IsUpdated);
    EXPECT_TRUE(Get<SkillFireOrbComponent>(other).IsUpdated);
    ASSERT_EQ(All<FireOrbComponent>().size(), 3u);
    for (Ecs::Entity orb : All<FireOrbComponent>()) {
        const AoeZoneComponent zone = Get<AoeZoneComponent>(orb);
        // The list holds the orbs of both owners, and the zone's owner field is the only way to
        // tell them apart here.
        if (zone.EntityOwner != hero) continue;
        EXPECT_FLOAT_EQ(zone.Radius, 1.5f);
        EXPECT_FLOAT_EQ(zone.PercentDame, 0.5f);
        EXPECT_FLOAT_EQ(zone.Rate, 0.25f);
        // No time left to wait, so a new orb can deal damage on the first zone update.
        EXPECT_FLOAT_EQ(zone.Cooldown, 0.0f);
        EXPECT_EQ(zone.TypeTarget, TypeCreature::Monster);
        EXPECT_FLOAT_EQ(Get<Ecs::LocalTransform>(orb).Scale, 0.75f);  // template scale x Size
        ExpectNear(Position(orb), {3, 4, 0});                         // placed on the owner at first
        EXPECT_EQ(Get<FireOrbComponent>(orb).MaxIndex, 2);
    }

    // They circle the owner where it stands now.
    world.SetComponent(hero, Ecs::LocalTransform{{1, 1, 0}, Ecs::Math::Identity(), 1.0f});
    Run<SkillFireOrbSystem>(0.1f);
    // Read after the update, so it is the same elapsed time the system used to place the orbs.
    const float t = static_cast<float>(world.Time().ElapsedTime);
    for (Ecs::Entity orb : All<FireOrbComponent>())
        if (Get<AoeZoneComponent>(orb).EntityOwner == hero)
            ExpectNear(Position(orb), Ecs::float3(1, 1, 0) + SkillFireOrbSystem::GetOrbitPosition(
                                                                 Get<FireOrbComponent>(orb), t));

    // A new level: exactly the new number, evenly spaced, none of the old ones.
    const auto old = All<FireOrbComponent>();
    // Replacing the whole component also sets IsUpdated back to false, and that is what triggers
    // the rebuild.
    world.SetComponent(hero, Orbs(3));
    Run<SkillFireOrbSystem>(0.1f);
    // New orbs start on the owner, so a second update is needed before they stand on their circle
    // and the distance below can be 2.
    Run<SkillFireOrbSystem>(0.1f);
    int mine = 0;
    for (Ecs::Entity orb : All<FireOrbComponent>()) {
        if (Get<AoeZoneComponent>(orb).EntityOwner != hero) continue;
        ++mine;
        // The old orbs must be destroyed, not reused: none of the earlier entities may appear
        // among the new ones.
        EXPECT_EQ(std::ranges::count(old, orb), 0);
        EXPECT_EQ(Get<FireOrbComponent>(orb).MaxIndex, 3);
        EXPECT_NEAR(glm::distance(Position(orb), Ecs::float3(1, 1, 0)), 2.0f, 1e-4f);
    }
    EXPECT_EQ(mine, 3);

    // A dying owner's orbs go on; once its entity is gone, so are they.
    world.AddComponent(other, DeadComponent{5});
    Run<SkillFireOrbSystem>(0.1f);
    // Three orbs of the hero and one of the dying owner, whose entity still exists.
    EXPECT_EQ(All<FireOrbComponent>().size(), 4u);
    world.DestroyEntity(other);
    Run<SkillFireOrbSystem>(0.1f);
    EXPECT_EQ(All<FireOrbComponent>().size(), 3u);
}

// Calls the flight step directly, frame by frame, and checks each frame according to whether the
// blade picked a point, moved or arrived.
TEST_F(ZoneSkillsTest, ABladeWandersWithinRangeOfItsOwnerTurnedAlongItsWay) {
    // A fixed seed makes the wandering the same on every run.
    Engine::Random::InitState(3);
    const Ecs::float3 owner{2, -1, 0.5f};
    // The values are the target, a speed of 4, a range of 3 and no target yet. At 0.1 seconds a
    // frame, one step is 4 * 0.1 = 0.4 long.
    BladeComponent blade{Ecs::float3(0.0f), 4, 3, false};
    Ecs::LocalTransform t{owner, Ecs::Math::Identity(), 1.0f};
    int picks = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Noted before the call, since Fly may both pick a new point and clear it again in the
        // same frame.
        const bool had = blade.HasTarget;
        const Ecs::float3 before = t.Position;
        SkillDanceOfBladeSystem::Fly(blade, t, owner, 0.1f);
        if (!had) {
            ++picks;
            EXPECT_LE(
                glm::distance(Ecs::float3(blade.TargetPosition.x, blade.TargetPosition.y, owner.z), owner),
                3.0f + 1e-5f);
            // The point lies on the owner's plane, so a blade never drifts away in depth.
            EXPECT_FLOAT_EQ(blade.TargetPosition.z, owner.z);
        }
        if (!blade.HasTarget) {  // reached: it stood still this frame
            EXPECT_EQ(t.Position, before);
            continue;
        }
        const Ecs::float3 step = t.Position - before;
        EXPECT_NEAR(glm::length(step), 0.4f, 1e-4f);
        // The heading in degrees plus a fixed 225: a step along +x gives 225, one along +y gives
        // 315. The next line turns the sum back into radians.
        const float degrees = std::atan2(step.y, step.x) * 57.29578f + 225.0f;
        const Ecs::quaternion expected = Ecs::Math::RotateZ(degrees * 0.017453292f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(t.Rotation, expected)), 1.0f, 1e-4f);
    }
    // Crossing the circle takes at most 6 units, or 15 steps of 0.4, so 400 frames leave room for
    // well over ten points.
    EXPECT_GT(picks, 10);

    // A point within one frame's step: the blade stops for that frame, then picks a new one.
    blade = BladeComponent{t.Position + Ecs::float3(0.3f, 0, 0), 4, 3, true};
    const Ecs::float3 at = t.Position;
    // The point is 0.3 away and a step is 0.4, so moving on would overshoot. The blade gives up
    // the target and stays put.
    SkillDanceOfBladeSystem::Fly(blade, t, owner, 0.1f);
    EXPECT_FALSE(blade.HasTarget);
    EXPECT_EQ(t.Position, at);
    SkillDanceOfBladeSystem::Fly(blade, t, owner, 0.1f);
    EXPECT_TRUE(blade.HasTarget);
}

// Uses a monster as owner to check that the blades aim at the hero's side, then moves it far away
// to see them catch up.
TEST_F(ZoneSkillsTest, BladesAreBuiltForAMonsterAndFollowItsNewPlaceOnlyAfterReachingTheirPoint) {
    Ecs::Entity monster = Monster({0, 0, 0});
    world.AddComponent(monster,
                       SkillDanceOfBladeComponent{2, 0.5f, 20, 1, 0.2f, 1, false, TypeCreature::Player});
    Run<SkillDanceOfBladeSystem>(0.1f);
    ASSERT_EQ(All<BladeComponent>().size(), 2u);
    for (Ecs::Entity b : All<BladeComponent>()) {
        EXPECT_EQ(Get<AoeZoneComponent>(b).TypeTarget, TypeCreature::Player);
        EXPECT_EQ(Get<AoeZoneComponent>(b).EntityOwner, monster);
    }
    // The blades still hold points near the old place and fly there first; only the next pick is
    // made round the new one.
    world.SetComponent(monster, Ecs::LocalTransform{{50, 0, 0}, Ecs::Math::Identity(), 1.0f});
    // At speed 20 a frame covers 2 units, so the 50 units take about 25 of these 40 frames. The
    // limit of 3 below is the range of 1 plus one such step.
    for (int i = 0; i < 40; ++i) Run<SkillDanceOfBladeSystem>(0.1f);
    // Within Range of the owner's new place, give or take the last frame's step it did not take.
    for (Ecs::Entity b : All<BladeComponent>())
        EXPECT_LE(glm::distance(Position(b), Ecs::float3(50, 0, 0)), 3.0f);
    world.DestroyEntity(monster);
    Run<SkillDanceOfBladeSystem>(0.1f);
    EXPECT_TRUE(All<BladeComponent>().empty());
}

// Gives one owner all three skills while none of their templates exists, and runs several updates
// to show that the failure repeats without side effects.
TEST_F(MissingOrbTemplateTest, WithoutTheTemplateNothingIsBuiltAndTheOwnerIsTriedAgain) {
    Ecs::Entity hero = Side<PlayerTagComponent>({0, 0, 0});
    world.AddComponent(hero, Orbs(2));
    world.AddComponent(hero,
                       SkillDanceOfBladeComponent{2, 0.5f, 1, 1, 0.2f, 1, false, TypeCreature::Monster});
    world.AddComponent(hero, Poison(0));
    for (int i = 0; i < 3; ++i) {
        Run<SkillFireOrbSystem>(0.1f);
        Run<SkillDanceOfBladeSystem>(0.1f);
        Run<SkillPoisonZoneSystem>(0.1f);
    }
    // The flag is set only after a successful build, so leaving it false is what makes the next
    // update try again.
    EXPECT_FALSE(Get<SkillFireOrbComponent>(hero).IsUpdated);
    EXPECT_FALSE(Get<SkillDanceOfBladeComponent>(hero).IsUpdated);
    EXPECT_TRUE(All<AoeZoneComponent>().empty());
    EXPECT_EQ(TimesOf("No FireOrb template").size(), 1u);  // said once, not every frame
}

// Checks how one skill record is translated into the two effects a zone hands on.
TEST(PoisonZoneEffectsTest, TheSlowLowersMoveSpeedAndThePoisonTakesHp) {
    const SkillPoisonZoneComponent skill = Poison(1);
    const EffectBuffer slow = SkillPoisonZoneSystem::SlowEffect(skill);
    EXPECT_EQ(slow.TypeEffect, TypeEffect::AdjustMoveSpeed);
    // PercentSlow is stored as a positive 0.3 and negated here, because the effect adds its value
    // to the move speed.
    EXPECT_FLOAT_EQ(slow.Value, -0.3f);
    // Taken from DurationEffect, not from the 3 seconds the zone itself lasts, so the slow can
    // outlive the zone.
    EXPECT_FLOAT_EQ(slow.Duration, 4.0f);
    EXPECT_TRUE(slow.IsPercent);
    EXPECT_EQ(slow.TypePrefabVfx, TypePrefab::None);
    const EffectBuffer poison = SkillPoisonZoneSystem::PoisonEffect(skill);
    EXPECT_EQ(poison.TypeEffect, TypeEffect::Poison);
    // Stays positive: for poison the value is the share of Hp taken, not a change to be added.
    EXPECT_FLOAT_EQ(poison.Value, 0.02f);
    EXPECT_FLOAT_EQ(poison.Duration, 4.0f);
    EXPECT_TRUE(poison.IsPercent);
    EXPECT_EQ(poison.TypePrefabVfx, TypePrefab::EffectPoison);
}

// Checks a fresh cast field by field, then counts the zones down to their end with the owner
// already gone.
TEST_F(ZoneSkillsTest, PoisonZonesFallRoundTheOwnerLastTheirTimeAndEndEvenWithoutAnOwner) {
    Ecs::Entity hero = Side<PlayerTagComponent>({4, 4, 1});
    world.AddComponent(hero, Poison(0));
    Run<SkillPoisonZoneSystem>(0.5f);
    auto zones = All<PoisonZoneComponent>();
    ASSERT_EQ(zones.size(), 3u);
    for (Ecs::Entity z : zones) {
        ExpectNear(Position(z), {4, 4, 1});  // Range 0: on the owner
        // Twice the zone radius of 2, as the scale spans the full width.
        EXPECT_FLOAT_EQ(Get<Ecs::LocalTransform>(z).Scale, 4.0f);
        const AoeZoneComponent aoe = Get<AoeZoneComponent>(z);
        EXPECT_EQ(aoe.EntityOwner, hero);
        EXPECT_FLOAT_EQ(aoe.Radius, 2.0f);
        EXPECT_FLOAT_EQ(aoe.PercentDame, 0.2f);
        EXPECT_FLOAT_EQ(aoe.Rate, 0.5f);
        EXPECT_EQ(aoe.TypeTarget, TypeCreature::Monster);
        // Still the full time although the update ran for half a second: a zone does not age in
        // the update that creates it.
        EXPECT_FLOAT_EQ(Get<PoisonZoneComponent>(z).Duration, 3.0f);
        auto effects = world.GetBuffer<EffectBuffer>(z);
        ASSERT_EQ(effects.Length(), 2);
        EXPECT_EQ(effects[0].TypeEffect, TypeEffect::AdjustMoveSpeed);
        EXPECT_EQ(effects[1].TypeEffect, TypeEffect::Poison);
        // Starts empty because nothing has been touched yet. The zone's effects must reach each
        // target once, and that needs a record of its own for every zone.
        EXPECT_EQ(world.GetBuffer<AoeZoneHitEffectBuffer>(z).Length(), 0);
    }
    EXPECT_FLOAT_EQ(Get<SkillPoisonZoneComponent>(hero).Cooldown, 5.0f);

    // Exactly 0 left survives the update; below 0 it is gone. The owner is gone by then: expiry still runs.
    world.DestroyEntity(hero);
    // Six steps of 0.5 use up exactly the 3 seconds. Both numbers are exact in binary, so the
    // comparison with 0 below is reliable.
    for (int i = 0; i < 6; ++i) Run<SkillPoisonZoneSystem>(0.5f);
    EXPECT_EQ(All<PoisonZoneComponent>().size(), 3u);
    EXPECT_FLOAT_EQ(Get<PoisonZoneComponent>(zones[0]).Duration, 0.0f);
    Run<SkillPoisonZoneSystem>(0.5f);
    EXPECT_TRUE(All<PoisonZoneComponent>().empty());
}

// First checks where zones may land, then lets a single zone work on a monster through the zone
// and effect systems.
TEST_F(ZoneSkillsTest, APoisonZoneWithinRangeSlowsAndPoisonsAMonsterOnceAndDamagesItEveryTick) {
    Engine::Random::InitState(8);
    Ecs::Entity hero = Side<PlayerTagComponent>({0, 0, 0}, 100, 10);
    auto skill = Poison(3);
    // Forty zones in one cast give enough random positions to test the range limit.
    skill.Quantity = 40;
    world.AddComponent(hero, skill);
    Run<SkillPoisonZoneSystem>(0.1f);
    for (Ecs::Entity z : All<PoisonZoneComponent>()) {
        const Ecs::float3 p = Position(z);
        EXPECT_LE(glm::length(Ecs::float3(p.x, p.y, 0)), 3.0f + 1e-5f);
    }
    // Cleared away so that the second half has one zone only and its damage has a single source.
    for (Ecs::Entity z : All<PoisonZoneComponent>()) world.DestroyEntity(z);

    // One zone on a monster: the effects once, damage every tick, the poison taking Hp.
    auto single = Poison(0);
    single.Quantity = 1;
    // Writing the component anew also returns the cooldown to 0. Otherwise the next cast would be
    // 5 seconds away.
    world.SetComponent(hero, single);
    Ecs::Entity monster = Monster({0.5f, 0, 0}, 1000);
    Run<SkillPoisonZoneSystem>(0.1f);
    // Six half-second updates match the damage interval of 0.5. The poison-zone system does not
    // run here, so the zone does not age.
    for (int i = 0; i < 3; ++i) {
        Run<AoeZoneSystem>(0.5f);
        Run<AoeZoneSystem>(0.5f);
    }
    auto effects = world.GetBuffer<EffectBuffer>(monster);
    // Still two after six updates: damage repeats, but the slow and the poison are handed over
    // once.
    ASSERT_EQ(effects.Length(), 2);
    const float afterZone = Hp(monster);
    // Up to here only the zone's direct damage has counted, as the effect system has not run yet.
    EXPECT_LT(afterZone, 1000.0f);
    Run<EffectSystem>(1.0f);
    EXPECT_NEAR(Hp(monster), afterZone - 1000 * 0.02f, 1e-3f);  // 2 % of max Hp in one second
    // The same one-second update that takes the poison's 20 Hp also applies the slow.
    EXPECT_LT(Get<StatusComponent>(monster).CurrentStatus.MoveSpeed, 2.0f);
}
