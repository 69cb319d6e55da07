/*
 * Covers the life of a summoned golem: created from a share of its owner's status, left alone
 * while it lives, reborn after a countdown, and replaced when the skill record is set anew. The
 * record on the owner holds the timer and the flag that says it has been taken up, so writing a
 * whole new record is what signals a new level. The last test adds a skill manager and a skill
 * list to show a golem taking over one of its owner's skills and casting it.
 */
#include "game/gameplay/skill/SkillSummonGolemSystem.h"

#include <gtest/gtest.h>

#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/skill/GolemTagComponent.h"
#include "game/gameplay/skill/SkillBuffer.h"
#include "game/gameplay/skill/SkillIronBastionComponent.h"
#include "game/gameplay/skill/SkillIronBastionSystem.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillSummonGolemComponent.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

namespace {

using namespace Vantor;
using GamePlay::StatusComponent;
using Skill::GolemTagComponent;
using Skill::SkillSummonGolemComponent;
using Skill::SkillSummonGolemSystem;

class SkillSummonGolemSystemTest : public MatchTest::BattleSystemFixture {
protected:
    Ecs::Entity owner;

    // An owner at 80 of 100 health whose golem takes half its stats and returns 10 s after it is gone.
    void Owner() {
        StartBattle();
        owner = Creature({1, 2, 0}, 100);
        // Current and maximum health differ, so a test can see that each is scaled from its own
        // value.
        world.GetComponent<StatusComponent>(owner).CurrentStatus.Hp = 80;
        world.AddComponent(owner,
                           SkillSummonGolemComponent{
                               .RespawnTime = 10, .PercentStatus = 0.5f, .PercentSize = 1, .Timer = 0});
    }
    // Returns a default entity when no golem exists; with several it is the last one visited.
    Ecs::Entity Golem() {
        Ecs::Entity found;
        world.Query().All<GolemTagComponent>().Build().ForEach<>([&](Ecs::Entity e) { found = e; });
        return found;
    }
    // Shares its name with the namespace. Before :: the compiler looks only for namespaces and
    // types, so Skill::SkillMN still works in the test bodies.
    SkillSummonGolemComponent& Skill() { return world.GetComponent<SkillSummonGolemComponent>(owner); }
};

TEST_F(SkillSummonGolemSystemTest, OneGolemWithAShareOfTheOwnersStatsAndContactRange) {
    Owner();
    Run<SkillSummonGolemSystem>(0.1f);
    ASSERT_EQ(Count<GolemTagComponent>(), 1);
    const Ecs::Entity golem = Golem();
    const StatusComponent& s = world.GetComponent<StatusComponent>(golem);
    // Half of the current 80, next to half of the maximum 100 in the following check.
    EXPECT_FLOAT_EQ(s.CurrentStatus.Hp, 40);
    EXPECT_FLOAT_EQ(s.MaxStatus.Hp, 50);
    // The range is replaced in all three status blocks, not scaled from the owner's.
    for (const auto* info : {&s.BaseStatus, &s.CurrentStatus, &s.MaxStatus})
        EXPECT_FLOAT_EQ(info->Range, 0.2f);
    EXPECT_TRUE(world.HasComponent<GamePlay::PetTagComponent>(golem));
    EXPECT_FALSE(world.HasComponent<GamePlay::MonsterTagComponent>(golem));
    EXPECT_EQ(world.GetComponent<Ecs::LocalTransform>(golem).Position, Ecs::float3(1, 2, 0));
    EXPECT_TRUE(Skill().IsUpdated);
    // The summon refills the timer with the respawn time, ready for when the golem is gone.
    EXPECT_FLOAT_EQ(Skill().Timer, 10);

    for (int i = 0; i < 30; ++i) Run<SkillSummonGolemSystem>(1.0f);  // alive: no second golem, no countdown
    EXPECT_EQ(Count<GolemTagComponent>(), 1);
    EXPECT_EQ(Golem(), golem);
    EXPECT_FLOAT_EQ(Skill().Timer, 10);
}

TEST_F(SkillSummonGolemSystemTest, AGoneGolemIsRebornAfterTheRespawnTimeAtTheOwnersPlace) {
    Owner();
    Run<SkillSummonGolemSystem>(0.1f);
    world.DestroyEntity(Golem());
    // Moved while no golem exists, so the new position can only come from reading the owner at the
    // moment of the summon.
    world.GetComponent<Ecs::LocalTransform>(owner).Position = {5, 6, 0};
    // Ten steps of 1 s take the timer from 10 to 0, but the step that reaches 0 does not summon
    // yet.
    for (int i = 0; i < 10; ++i) Run<SkillSummonGolemSystem>(1.0f);
    EXPECT_EQ(Count<GolemTagComponent>(), 0);
    Run<SkillSummonGolemSystem>(0.1f);  // the timer reached 0 on the last second: now the summon
    ASSERT_EQ(Count<GolemTagComponent>(), 1);
    EXPECT_EQ(world.GetComponent<Ecs::LocalTransform>(Golem()).Position, Ecs::float3(5, 6, 0));
}

TEST_F(SkillSummonGolemSystemTest, ANewLevelReplacesTheLivingGolemAndTwoGolemsCountAsNone) {
    Owner();
    Run<SkillSummonGolemSystem>(0.1f);
    const Ecs::Entity first = Golem();
    // The whole record is overwritten, which also resets the flag that marks it as taken up; the
    // next run then removes the old golem.
    world.SetComponent(
        owner, SkillSummonGolemComponent{.RespawnTime = 8, .PercentStatus = 1, .PercentSize = 1, .Timer = 2});
    Run<SkillSummonGolemSystem>(0.1f);
    EXPECT_FALSE(world.Exists(first));
    // Two seconds run out the new timer of 2, and the third step summons.
    for (int i = 0; i < 3; ++i) Run<SkillSummonGolemSystem>(1.0f);
    ASSERT_EQ(Count<GolemTagComponent>(), 1);
    // The full share of the owner's current 80 health, where the old level gave 40.
    EXPECT_FLOAT_EQ(world.GetComponent<StatusComponent>(Golem()).CurrentStatus.Hp, 80);

    // The system looks for a single golem, so two are treated like none. With the timer at 0 it
    // adds a third.
    world.CreateEntityWith(GolemTagComponent{});  // two golems: the system summons again
    Skill().Timer = 0;
    Run<SkillSummonGolemSystem>(0.1f);
    EXPECT_EQ(Count<GolemTagComponent>(), 3);
}

}  // namespace

namespace {

using Vantor::Skill::SkillIronBastionComponent;

// Iron bastion in three levels, which monsters (and so the golem) may own too.
std::shared_ptr<Vantor::Skill::SkillDataSO> IronBastionTable() {
    auto table = std::make_shared<Vantor::Skill::SkillDataSO>();
    Vantor::Skill::SkillData data;
    data.Name = "SkillIronBastion";
    data.TypeSkill = Vantor::Skill::TypeSkill::SkillIronBastion;
    data.TypeOwnerSkill = Vantor::GamePlay::TypeCreature::Player | Vantor::GamePlay::TypeCreature::Monster;
    // Only the defence share changes with the level (0.1, 0.2, 0.3), so that value alone tells
    // which level a golem was given.
    for (int level = 0; level < 3; ++level)
        data.SkillInfos.push_back(SkillIronBastionComponent{.Duration = 3, .PercentDef = 0.1f * float(level + 1),
                                                            .PercentRegenerationMaxHp = 0.02f,
                                                            .PercentMoveSpeed = -0.25f, .Rate = 5, .Cooldown = 0});
    table->SkillDatas.push_back({data.TypeSkill, data});
    return table;
}

// A golem gets the skill only if the summon record allows it and the owner has it. The cases run
// in one scene, each starting from a rewritten skill list and summon record.
TEST_F(SkillSummonGolemSystemTest, TheGolemTakesOverTheOwnersIronBastionLevelAndCastsIt) {
    struct Case {
        const char* Name;
        bool HaveSomePlayerSkill;
        bool OwnerHasIronBastion;
        bool GolemCasts;
    };
    const Case cases[] = {{"inherits level 2", true, true, true},
                          {"the row does not inherit", false, true, false},
                          {"nothing to inherit", true, false, false}};
    Owner();
    // The owner's list holds just a type and a level; the record for that level comes from this
    // manager's table.
    runtime->Instantiate("Skills", [](Engine::Node& n) { n.AddBehaviour<Skill::SkillMN>()->SetSkillDataSo(IronBastionTable()); });
    world.AddBuffer<Skill::SkillBuffer>(owner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto skills = world.GetBuffer<Skill::SkillBuffer>(owner);
        skills.Clear();
        if (c.OwnerHasIronBastion) skills.Add({Skill::TypeSkill::SkillIronBastion, 2});
        // A timer of 0 lets the summon follow without a wait once the old golem is out of the way.
        world.SetComponent(owner, SkillSummonGolemComponent{.RespawnTime = 10, .PercentStatus = 0.5f, .PercentSize = 1,
                                                            .HaveSomePlayerSkill = c.HaveSomePlayerSkill, .Timer = 0});
        Run<SkillSummonGolemSystem>(0.1f);  // a new row: the golem of the last case goes
        // From the second case on, the first run removes the old golem and this one summons. In
        // the first case the golem is already there and this run leaves it alone.
        Run<SkillSummonGolemSystem>(0.1f);
        ASSERT_EQ(Count<GolemTagComponent>(), 1);
        const Ecs::Entity golem = Golem();
        SkillIronBastionComponent bastion;
        // The call reports whether the golem has the skill and, if so, fills in the record that is
        // checked next.
        EXPECT_EQ(world.TryGetComponent(golem, bastion), c.GolemCasts);
        if (!c.GolemCasts) continue;
        EXPECT_FLOAT_EQ(bastion.PercentDef, 0.3f);  // the owner's level, 2
        // Emptied first, so the three effects counted below come from this one cast.
        world.GetBuffer<GamePlay::EffectBuffer>(golem).Clear();
        Run<Skill::SkillIronBastionSystem>(0.1f);
        EXPECT_EQ(world.GetBuffer<GamePlay::EffectBuffer>(golem).Length(), 3);
    }
}

}  // namespace
