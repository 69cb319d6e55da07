/*
 * Runs the two defence skill systems in a small real world and checks what they write into an
 * entity's EffectBuffer. The usual path is to make an owner with Hp and a buffer, attach a skill
 * component, advance the world with Step, then read back the buffer and the component. The systems
 * only queue effects here, so Hp and speed are not checked. The iron bastion skill repeats on a
 * cooldown and ignores death, while the reactive block fires once, removes its own component and
 * skips dead owners.
 */
#include <gtest/gtest.h>

#include "ecs/Transform.h"
#include "ecs/World.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/skill/SkillIronBastionSystem.h"
#include "game/gameplay/skill/SkillReactiveBlockComponent.h"
#include "game/gameplay/skill/SkillReactiveBlockSystem.h"

namespace {

using namespace Vantor::Skill;
using Vantor::GamePlay::EffectBuffer;
using Vantor::GamePlay::StatusComponent;
using Vantor::GamePlay::TypeEffect;
using Vantor::GamePlay::TypePrefab;

class DefenceSkillSystemTest : public ::testing::Test {
protected:
    // The world and its clock are shared by the helpers below. GoogleTest builds a new fixture for
    // each test, so no entity or elapsed time carries over.
    Ecs::World world;
    double time = 0;

    // Both systems run in every Step, so a test for one skill also shows that the other leaves its
    // owner alone.
    void SetUp() override {
        world.Simulation().AddSystem<SkillIronBastionSystem>();
        world.Simulation().AddSystem<SkillReactiveBlockSystem>();
    }
    // The clock is advanced before the update, so the systems see the time at the end of the step
    // together with its length.
    void Step(float dt) {
        time += dt;
        world.Update(dt, time);
    }
    // The buffer must be added here because Effects reads it even when no skill has fired. Only
    // current and maximum Hp are set; the rest of the status keeps its defaults.
    Ecs::Entity Owner(float hp, float maxHp) {
        StatusComponent s;
        s.CurrentStatus.Hp = hp;
        s.MaxStatus.Hp = maxHp;
        const Ecs::Entity e = world.CreateEntityWith(Ecs::LocalTransform{}, s);
        world.AddBuffer<EffectBuffer>(e);
        return e;
    }
    // Returns a copy, so a result taken before a later Step still shows the old effects.
    std::vector<EffectBuffer> Effects(Ecs::Entity e) {
        auto buffer = world.GetBuffer<EffectBuffer>(e);
        return {buffer.begin(), buffer.end()};
    }
};

TEST_F(DefenceSkillSystemTest, IronBastionCastsItsThreeEffectsAtOnceAndThenEveryRate) {
    const Ecs::Entity owner = Owner(150, 200);
    world.AddComponent(owner, SkillIronBastionComponent{.Duration = 3,
                                                        .PercentDef = 0.2f,
                                                        .PercentRegenerationMaxHp = 0.02f,
                                                        .PercentMoveSpeed = -0.25f,
                                                        .Rate = 5,
                                                        .Cooldown = 0});
    Step(0.1f);
    const std::vector<EffectBuffer> first = Effects(owner);
    // A wrong count ends the test here, before the indexed checks below could read past the end of
    // the vector.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].TypeEffect, TypeEffect::AdjustDefense);
    EXPECT_FLOAT_EQ(first[0].Value, 0.2f);
    EXPECT_EQ(first[0].TypePrefabVfx, TypePrefab::IronBastion);
    EXPECT_TRUE(first[0].IsPercent);
    EXPECT_EQ(first[1].TypeEffect, TypeEffect::AdjustRegenerationHp);
    EXPECT_FLOAT_EQ(first[1].Value, 4);  // 2 % of 200 max health, a flat amount
    EXPECT_FALSE(first[1].IsPercent);
    EXPECT_EQ(first[1].TypePrefabVfx, TypePrefab::None);
    EXPECT_EQ(first[2].TypeEffect, TypeEffect::AdjustMoveSpeed);
    EXPECT_FLOAT_EQ(first[2].Value, -0.25f);
    EXPECT_TRUE(first[2].IsPercent);
    for (const EffectBuffer& e : first) {
        EXPECT_FLOAT_EQ(e.Duration, 3);
        // The effects are fresh requests: neither the stat change nor the visual has been carried
        // out yet.
        EXPECT_FALSE(e.IsAppliedStat || e.IsCreateVfx);
    }
    // The cooldown restarts at the full Rate of 5; the 0.1 s of the casting step is not taken off.
    EXPECT_FLOAT_EQ(world.GetComponent<SkillIronBastionComponent>(owner).Cooldown, 5);

    for (int i = 0; i < 4; ++i) Step(1.0f);  // 4 s after the cast: still waiting
    EXPECT_EQ(Effects(owner).size(), 3u);
    Step(1.0f);  // 5 s: the next three are added beside the first
    EXPECT_EQ(Effects(owner).size(), 6u);
}

TEST_F(DefenceSkillSystemTest, IronBastionDelaysTheFirstCastByTheRowsCooldownAndDeadOwnersStillCast) {
    const Ecs::Entity owner = Owner(0, 200);
    world.AddComponent(owner, Vantor::GamePlay::DeadComponent{1});
    world.AddComponent(owner, SkillIronBastionComponent{.Duration = 1, .Rate = 5, .Cooldown = 2});
    // 1.5 s of the 2 s delay leaves 0.5 s, which the next step uses up exactly, and reaching zero
    // is enough to cast.
    Step(1.5f);
    EXPECT_TRUE(Effects(owner).empty());
    Step(0.5f);
    EXPECT_EQ(Effects(owner).size(), 3u);
}

TEST_F(DefenceSkillSystemTest, TimedIronBastionEntitiesAreRemovedWhenTheirTimerRunsOut) {
    const Ecs::Entity timed = world.CreateEntityWith(IronBastionComponent{1.0f});
    // The timer goes from 1.0 to about 0.4 and then to zero, and the entity goes in that same
    // step.
    Step(0.6f);
    EXPECT_TRUE(world.Exists(timed));
    Step(0.4f);
    EXPECT_FALSE(world.Exists(timed));
}

TEST_F(DefenceSkillSystemTest, ReactiveBlockFiresOnceWhenTheOwnerIsHurtByATenthOrMore) {
    struct Case {
        float Hp;
        bool Fires;
    };
    // The tenth is 0.1 health points, not ten percent: with 200 max, losing 0.05 does nothing and
    // losing 0.1 fires. Owners from earlier rows stay in the world, but only the new owner's
    // buffer is read.
    for (const Case c : {Case{200, false}, Case{199.95f, false}, Case{199.9f, true}, Case{20, true}}) {
        const Ecs::Entity owner = Owner(c.Hp, 200);
        world.AddComponent(owner, SkillReactiveBlockComponent{2.5f});
        Step(0.1f);
        const std::vector<EffectBuffer> effects = Effects(owner);
        ASSERT_EQ(effects.size(), c.Fires ? 1u : 0u) << c.Hp;
        // The component itself is the once-only mark: it stays until the block fires and is
        // removed in the same step.
        EXPECT_EQ(world.HasComponent<SkillReactiveBlockComponent>(owner), !c.Fires) << c.Hp;
        if (!c.Fires) continue;
        EXPECT_EQ(effects[0].TypeEffect, TypeEffect::AdjustBlocking);
        EXPECT_FLOAT_EQ(effects[0].Duration, 2.5f);
        EXPECT_FLOAT_EQ(effects[0].Value, 1.0f);
        EXPECT_EQ(effects[0].TypePrefabVfx, TypePrefab::ReactiveBlock);
        EXPECT_FALSE(effects[0].IsPercent);
        Step(0.1f);  // the component is gone: no second shield
        EXPECT_EQ(Effects(owner).size(), 1u);
    }
}

TEST_F(DefenceSkillSystemTest, ReactiveBlockSkipsTheDeadAndLeavesRunningEffectsAlone) {
    const Ecs::Entity dead = Owner(0, 200);
    world.AddComponent(dead, Vantor::GamePlay::DeadComponent{1});
    world.AddComponent(dead, SkillReactiveBlockComponent{2});
    const Ecs::Entity hurt = Owner(100, 200);
    // Starts the buffer with an unrelated effect, so the block has to be appended behind it and
    // not replace it.
    world.GetBuffer<EffectBuffer>(hurt).Add({4, -0.3f, TypeEffect::AdjustMoveSpeed, TypePrefab::None, true});
    world.AddComponent(hurt, SkillReactiveBlockComponent{2});
    Step(0.1f);
    EXPECT_TRUE(Effects(dead).empty());
    // The dead owner misses all 200 health and would otherwise qualify; it keeps the component
    // unspent.
    EXPECT_TRUE(world.HasComponent<SkillReactiveBlockComponent>(dead));
    const std::vector<EffectBuffer> effects = Effects(hurt);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].TypeEffect, TypeEffect::AdjustMoveSpeed);
    EXPECT_EQ(effects[1].TypeEffect, TypeEffect::AdjustBlocking);
}

}  // namespace
