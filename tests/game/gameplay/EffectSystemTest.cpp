/*
 * Runs creatures' effect entries through the effect system one frame at a time and checks what is
 * left in their status and in their list. A test puts entries in a creature's buffer, steps the
 * system by a chosen frame time, then reads both back, so the results depend on the entries' order
 * and on the sum of the steps. The helpers that sort effect types into stat, damage-over-time and
 * crowd-control kinds are checked on their own, without a battle. The battle tests need
 * StartBattle before they create a creature.
 */
#include "game/gameplay/gameplay/EffectSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/EffectExtensions.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;

namespace {

class EffectSystemTest : public BattleSystemFixture {
protected:
    // The effect buffer has to be added here: Add and Entries fetch it from the entity, and a
    // creature made by Creature alone is used below as one without a list.
    Ecs::Entity Target(float hp = 200) {
        Ecs::Entity e = Creature({0, 0, 0}, hp);
        world.AddBuffer<EffectBuffer>(e);
        return e;
    }
    void Add(Ecs::Entity e, EffectBuffer effect) { world.GetBuffer<EffectBuffer>(e).Add(effect); }
    // Returns a reference into the world, so tests also write through it to set up a status.
    StatusComponent& Status(Ecs::Entity e) { return world.GetComponent<StatusComponent>(e); }
    int Entries(Ecs::Entity e) { return world.GetBuffer<EffectBuffer>(e).Length(); }
};

// With percent set, value is a fraction: -0.3 means minus 30 %. No visual is chosen here; tests
// that want one call UpdatePrefabVfx on the result.
EffectBuffer Entry(TypeEffect type, float duration, float value = 0, bool percent = false) {
    EffectBuffer e;
    e.TypeEffect = type;
    e.Duration = duration;
    e.Value = value;
    e.IsPercent = percent;
    return e;
}

}  // namespace

TEST(EffectExtensionsTest, BandsStatsAndDefaultVisuals) {
    EXPECT_EQ(EffectExtensions::GetPropertyId(Entry(TypeEffect::AdjustMoveSpeed, 1)),
              Inventory::Enums::PropertyId::MovementSpeed);
    EXPECT_EQ(EffectExtensions::GetPropertyId(Entry(TypeEffect::AdjustRegenerationHp, 1)),
              Inventory::Enums::PropertyId::HealthRecovery);
    EXPECT_EQ(EffectExtensions::GetPropertyId(Entry(TypeEffect::AdjustBlocking, 1)),
              Inventory::Enums::PropertyId::Blocking);
    // Types that change no stat have no property to map to, so the lookup throws instead of
    // returning a fallback.
    for (TypeEffect other : {TypeEffect::Root, TypeEffect::Poison, TypeEffect::Invulnerable})
        EXPECT_THROW(EffectExtensions::GetPropertyId(Entry(other, 1)), std::out_of_range);
    EXPECT_TRUE(EffectExtensions::IsStatEffect(Entry(TypeEffect::AdjustDamage, 1)));
    EXPECT_FALSE(EffectExtensions::IsStatEffect(Entry(TypeEffect::Poison, 1)));
    EXPECT_TRUE(EffectExtensions::IsDotEffect(Entry(TypeEffect::Bleed, 1)));
    EXPECT_TRUE(EffectExtensions::IsCrowControlEffect(Entry(TypeEffect::Disarm, 1)));
    EXPECT_FALSE(EffectExtensions::IsCrowControlEffect(Entry(TypeEffect::AdjustDamage, 1)));
    EXPECT_EQ(Entry(TypeEffect::Poison, 1).UpdatePrefabVfx().TypePrefabVfx, TypePrefab::EffectPoison);
    EXPECT_EQ(Entry(TypeEffect::AdjustRegenerationHp, 1).UpdatePrefabVfx().TypePrefabVfx,
              TypePrefab::EffectRegenerationHp);
    EXPECT_EQ(Entry(TypeEffect::Burn, 1).UpdatePrefabVfx().TypePrefabVfx, TypePrefab::None);
}

TEST_F(EffectSystemTest, AStatChangeAppliesOnceAndReversesByThePercentOfTheMaximumThen) {
    StartBattle();
    Ecs::Entity e = Target();
    Status(e).CurrentStatus.MoveSpeed = Status(e).MaxStatus.MoveSpeed = 2;
    // In steps of 0.1 the 0.25 runs down to 0.15, 0.05 and then below zero, so the third frame is
    // the one that reverses it.
    Add(e, Entry(TypeEffect::AdjustMoveSpeed, 0.25f, -0.3f, true));
    Run<EffectSystem>(0.1f);
    EXPECT_FLOAT_EQ(Status(e).CurrentStatus.MoveSpeed, 1.4f);
    Run<EffectSystem>(0.1f);
    EXPECT_FLOAT_EQ(Status(e).CurrentStatus.MoveSpeed, 1.4f);  // applied once
    Status(e).MaxStatus.MoveSpeed = 3;  // the maximum grew meanwhile: the reverse takes 30 % of it
    Run<EffectSystem>(0.1f);
    // The value ends at 2.3, not at the 2 it started from, because the reverse is computed anew
    // and not remembered from the 0.6 taken.
    EXPECT_FLOAT_EQ(Status(e).CurrentStatus.MoveSpeed, 1.4f + 0.9f);
    EXPECT_EQ(Entries(e), 0);
    EXPECT_FLOAT_EQ(Status(e).MaxStatus.MoveSpeed, 3);  // only the current value ever moves

    // A flat entry of duration 0 comes and goes in one frame, leaving nothing behind.
    Status(e).CurrentStatus.Damage = 10;
    Add(e, Entry(TypeEffect::AdjustDamage, 0, 5));
    Run<EffectSystem>(0.1f);
    EXPECT_FLOAT_EQ(Status(e).CurrentStatus.Damage, 10);
    EXPECT_EQ(Entries(e), 0);
}

TEST_F(EffectSystemTest, DamageOverTimeIsPerSecondOfFrameTime) {
    StartBattle();
    Ecs::Entity e = Target(200);
    Add(e, Entry(TypeEffect::Poison, 5, 0.05f, true));  // 10 per second of 200
    Add(e, Entry(TypeEffect::Burn, 5, 4));              // 4 per second
    Run<EffectSystem>(0.5f);
    EXPECT_FLOAT_EQ(Status(e).CurrentStatus.Hp, 200 - 5 - 2);
    Run<EffectSystem>(0.25f);
    // Poison still takes 10 per second although health has dropped to 193: 0.75 s in total costs
    // 7.5, and burn costs 3.
    EXPECT_FLOAT_EQ(Status(e).CurrentStatus.Hp, 200 - 7.5f - 3);
    EXPECT_EQ(Entries(e), 2);
    EXPECT_FLOAT_EQ(world.GetBuffer<EffectBuffer>(e)[0].Duration, 4.25f);
}

TEST_F(EffectSystemTest, ACreatureIsRootedExactlyWhileARootEntryLasts) {
    StartBattle();
    Ecs::Entity e = Target();
    Ecs::Entity bare = Creature({0, 0, 0}, 10);  // no effect list: its flag is left alone
    Status(bare).IsRoot = true;
    Add(e, Entry(TypeEffect::Root, 0.15f));
    Add(e, Entry(TypeEffect::AdjustDamage, 0.05f, 1));  // removed first: the roots behind it move up
    Add(e, Entry(TypeEffect::Root, 0.35f));
    // The roots expire in frames 2 and 4, so the fifth frame must clear the flag with no entry
    // left in the list. The durations fall between multiples of 0.1, which keeps float rounding
    // from deciding the frame.
    const bool expected[] = {true, true, true, true, false};  // the frame a root expires still holds
    for (bool rooted : expected) {
        Run<EffectSystem>(0.1f);
        EXPECT_EQ(Status(e).IsRoot, rooted) << "entries left " << Entries(e);
    }
    EXPECT_EQ(Entries(e), 0);
    EXPECT_TRUE(Status(bare).IsRoot);
}

TEST_F(EffectSystemTest, AVisualIsAttachedOnceForTheEntrysDurationAndAMissingOneIsNotRetried) {
    StartBattle();
    Ecs::Entity e = Target();
    EffectBuffer poison = Entry(TypeEffect::Poison, 2, 1).UpdatePrefabVfx();
    Add(e, poison);
    EffectBuffer bleed = Entry(TypeEffect::Bleed, 2, 1).UpdatePrefabVfx();  // no template in this scene
    Add(e, bleed);
    Run<EffectSystem>(0.1f);
    auto visuals = world.Query().All<DeadComponent, Ecs::Parent>().Build();
    // Stops the test when there is no visual, as the checks inside ForEach would then never run.
    ASSERT_EQ(visuals.Count(), 1);
    visuals.ForEach<const DeadComponent, const Ecs::Parent>(
        [&](const DeadComponent& dead, const Ecs::Parent& parent) {
            EXPECT_EQ(parent.Value, e);
            EXPECT_FLOAT_EQ(dead.Timer, 2.0f);  // the duration before this frame's count-down
        });
    EXPECT_TRUE(world.GetBuffer<EffectBuffer>(e)[0].IsCreateVfx);
    // The entry is marked even though nothing was created for it, which is what prevents another
    // attempt in the next frame.
    EXPECT_TRUE(world.GetBuffer<EffectBuffer>(e)[1].IsCreateVfx);
    Run<EffectSystem>(0.1f);
    EXPECT_EQ(visuals.Count(), 1);
}
