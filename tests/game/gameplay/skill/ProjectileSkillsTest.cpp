// The ring volley and the frost orbs: what they fire, where to, and when.
#include <gtest/gtest.h>

#include <cmath>

#include "ecs/ComponentType.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/projectile/ProjectileComponent.h"
#include "game/gameplay/skill/SkillFrostOrbComponent.h"
#include "game/gameplay/skill/SkillFrostOrbSystem.h"
#include "game/gameplay/skill/SkillMultiDirectionArrowComponent.h"
#include "game/gameplay/skill/SkillMultiDirectionArrowSystem.h"
#include "tests/game/gameplay/skill/ActiveSkillFixture.h"

using namespace SkillTest;
using Vantor::Projectile::ProjectileComponent;
using Vantor::Projectile::ProjectileSpriteComponent;
using Vantor::Skill::SkillFrostOrbComponent;
using Vantor::Skill::SkillFrostOrbSystem;
using Vantor::Skill::SkillMultiDirectionArrowComponent;
using Vantor::Skill::SkillMultiDirectionArrowSystem;

namespace {

// Directions come from float trigonometry or division by a length, so each axis is compared within
// a small tolerance instead of exactly.
void ExpectNear(Ecs::float3 actual, Ecs::float3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class ProjectileSkillsTest : public ActiveSkillFixture {
protected:
    // Copies the component values, so the list stays valid when a later Run adds more projectiles.
    // Old shots are never removed by the fixture, and the counts below therefore add up over
    // volleys.
    std::vector<ProjectileComponent> Shots() {
        std::vector<ProjectileComponent> out;
        for (Ecs::Entity e : All<ProjectileComponent>()) out.push_back(Get<ProjectileComponent>(e));
        return out;
    }
};

}  // namespace

TEST(RingVolleyTest, TheRingStartsOnPlusXAndIsSpreadEvenly) {
    // With three arrows the step is 120 degrees, which gives x = -0.5 and y = plus or minus half
    // the root of three.
    const float h = std::sqrt(3.0f) / 2;
    struct Case {
        int Quantity;
        std::vector<Ecs::float3> Directions;
    } cases[] = {
        {4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}},
        {3, {{1, 0, 0}, {-0.5f, h, 0}, {-0.5f, -h, 0}}},
        {1, {{1, 0, 0}}},
        {0, {}},
    };
    // The vector starts with a junk entry and is reused between rows, so RingDirections has to
    // replace the contents. For a quantity of 0 it must leave the vector empty.
    std::vector<Ecs::float3> out{{9, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Quantity);
        SkillMultiDirectionArrowSystem::RingDirections(c.Quantity, out);
        ASSERT_EQ(out.size(), c.Directions.size());
        for (size_t i = 0; i < out.size(); ++i) ExpectNear(out[i], c.Directions[i]);
    }
}

TEST_F(ProjectileSkillsTest, AMonsterFiresItsRingWithItsArtWhenTheCountdownRunsOutThenWaitsTheRate) {
    Ecs::Entity owner = Monster({5, 5, 0});
    // A value other than 0 makes it visible that the arrows take the index from their owner and
    // not from a default.
    world.SetComponent(owner, MonsterIndexComponent{2});
    auto status = Get<StatusComponent>(owner);
    status.CurrentStatus.AttackSpeed = 1.5f;
    world.SetComponent(owner, status);
    world.AddComponent(owner, SkillMultiDirectionArrowComponent{4, 0.5f, 3, 2, 0, TypeCreature::Monster,
                                                                TypeCreature::Player});
    Run<SkillMultiDirectionArrowSystem>(0.1f);  // a row Cooldown of 0 fires at once
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 4u);
    for (const ProjectileComponent& p : shots) {
        // The skill's speed of 2 times the attack speed of 1.5 gives 3.
        EXPECT_FLOAT_EQ(p.Speed, 3.0f);  // Speed x the owner's AttackSpeed
        EXPECT_EQ(p.TypeTarget, TypeCreature::Player);
        EXPECT_EQ(p.EntityOwner, owner);
        EXPECT_FLOAT_EQ(p.PercentDame, 0.5f);
        EXPECT_FLOAT_EQ(p.DistanceLimit, 20.0f);
        EXPECT_FALSE(p.IsPiercing);
        ExpectNear(p.StartPosition, {5, 5, 0});
    }
    for (Ecs::Entity arrow : All<ProjectileComponent>()) {
        // The owner's index and creature type travel on every arrow, which is how a monster's shot
        // keeps that monster's art.
        EXPECT_EQ(Get<MonsterIndexComponent>(arrow).MonsterIndex, 2);
        EXPECT_EQ(Get<ProjectileSpriteComponent>(arrow).TypeCreature, TypeCreature::Monster);
    }
    EXPECT_FLOAT_EQ(Get<SkillMultiDirectionArrowComponent>(owner).Cooldown, 3.0f);

    // Dying, it goes on firing; the next volley comes when the full Rate has run down, overshoot dropped.
    world.AddComponent(owner, DeadComponent{10});
    // 2.9 s leaves 0.1 s on the countdown. The next 0.5 s passes zero by 0.4 s, yet the cooldown
    // restarts at 3, not 2.6.
    Run<SkillMultiDirectionArrowSystem>(2.9f);
    EXPECT_EQ(Shots().size(), 4u);
    Run<SkillMultiDirectionArrowSystem>(0.5f);
    EXPECT_EQ(Shots().size(), 8u);
    EXPECT_FLOAT_EQ(Get<SkillMultiDirectionArrowComponent>(owner).Cooldown, 3.0f);
}

TEST_F(ProjectileSkillsTest, TheHerosRingUsesTheHerosArtAndHitsMonsters) {
    Ecs::Entity hero = Side<PlayerTagComponent>({0, 0, 0});
    // The hero must have no monster index, so the check below shows that arrows get the component
    // only when their owner has it.
    world.RemoveComponent<MonsterIndexComponent>(hero);
    world.AddComponent(
        hero, SkillMultiDirectionArrowComponent{2, 1, 3, 2, 0, TypeCreature::Player, TypeCreature::Monster});
    Run<SkillMultiDirectionArrowSystem>(0.1f);
    ASSERT_EQ(All<ProjectileComponent>().size(), 2u);
    for (Ecs::Entity arrow : All<ProjectileComponent>()) {
        EXPECT_FALSE(world.HasComponent<MonsterIndexComponent>(arrow));
        EXPECT_EQ(Get<ProjectileSpriteComponent>(arrow).TypeCreature, TypeCreature::Player);
        EXPECT_EQ(Get<ProjectileComponent>(arrow).TypeTarget, TypeCreature::Monster);
    }
}

TEST(FrostOrbAimTest, AimsAlongTheUnitVectorAndStraightUpWhenThereIsNoWay) {
    // The offset {3, 4, 0} has length 5, hence {0.6, 0.8, 0}. A zero or infinite length cannot be
    // normalised into a usable direction, so both fall back to plus z and no NaN reaches the
    // projectile.
    struct Case {
        Ecs::float3 From, To, Direction;
    } cases[] = {
        {{0, 0, 0}, {3, 4, 0}, {0.6f, 0.8f, 0}},
        {{1, 1, 1}, {1, 1, 3}, {0, 0, 1}},
        {{2, 2, 0}, {2, 2, 0}, {0, 0, 1}},  // a monster standing on its owner
        {{0, 0, 0}, {INFINITY, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) ExpectNear(SkillFrostOrbSystem::Aim(c.From, c.To), c.Direction);
}

TEST_F(ProjectileSkillsTest, FrostOrbsSeekLiveMonstersPierceAndWaitTheRateAfterTheFirstUpdate) {
    Run<SkillFrostOrbSystem>(0.1f);  // no owner: nothing at all
    EXPECT_TRUE(All<ProjectileComponent>().empty());

    Ecs::Entity hero = Side<PlayerTagComponent>({1, 1, 0});
    // Lies {3, 4, 0} away from the hero, so a correct aim is {0.6, 0.8, 0}. The dying monster lies
    // straight along minus x, and an orb sent at it would fail the direction check.
    Ecs::Entity target = Monster({4, 5, 0});
    Ecs::Entity dying = Monster({-9, 1, 0});
    world.AddComponent(dying, DeadComponent{1});
    world.AddComponent(hero, SkillFrostOrbComponent{3, 6, 0.7f, 2, 9, 0});
    Run<SkillFrostOrbSystem>(0.1f);
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (const ProjectileComponent& p : shots) {
        ExpectNear(p.Direction, {0.6f, 0.8f, 0});  // all at the one live monster
        EXPECT_FLOAT_EQ(p.Speed, 6.0f);
        EXPECT_EQ(p.TypeTarget, TypeCreature::Monster);
        EXPECT_EQ(p.EntityOwner, hero);
        EXPECT_TRUE(p.IsPiercing);
        EXPECT_FLOAT_EQ(p.DistanceLimit, 9.0f);
        EXPECT_FLOAT_EQ(p.PercentDame, 0.7f);
    }
    // Test first, then count down: Rate 2 passes in 0.1 steps, and the volley comes one update later.
    for (int i = 0; i < 20; ++i) Run<SkillFrostOrbSystem>(0.1f);
    // The firing update sets the cooldown to 2 without counting down, and the twenty updates after
    // it only use that up. The ring volley differs: it fires in the same update in which its
    // countdown reaches zero.
    EXPECT_EQ(Shots().size(), 3u);
    Run<SkillFrostOrbSystem>(0.1f);
    EXPECT_EQ(Shots().size(), 6u);

    // With no live monster the volley still leaves, straight up.
    world.DestroyEntity(target);
    // Puts the cooldown back to 0 so the volley leaves at once, and asks for two orbs so that it
    // differs from the earlier ones.
    world.SetComponent(hero, SkillFrostOrbComponent{2, 6, 0.7f, 2, 9, 0});
    const size_t before = Shots().size();
    Run<SkillFrostOrbSystem>(0.1f);
    shots = Shots();
    ASSERT_EQ(shots.size(), before + 2);
    int up = 0;
    // An exact compare works here because the fallback is a constant. The six older shots still
    // point at the destroyed target and are not counted.
    for (const ProjectileComponent& p : shots) up += p.Direction == Ecs::float3(0, 0, 1);
    EXPECT_EQ(up, 2);
    EXPECT_FLOAT_EQ(Get<SkillFrostOrbComponent>(hero).Cooldown, 2.0f);
}

TEST_F(ProjectileSkillsTest, AMonsterOwnerAlsoAimsItsFrostOrbsAtMonsters) {
    Ecs::Entity owner = Monster({0, 0, 0});  // the only live monster: it stands on itself
    world.AddComponent(owner, SkillFrostOrbComponent{1, 6, 1, 2, 9, 0});
    Run<SkillFrostOrbSystem>(0.1f);
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    // The target type is fixed to monsters whoever owns the skill. The direction alone would not
    // show this, since an orb without any target also goes straight up.
    EXPECT_EQ(shots[0].TypeTarget, TypeCreature::Monster);
    ExpectNear(shots[0].Direction, {0, 0, 1});
}
