// Lightning strikes and damage zones: reach, sides, live (summed) damage, zone cooldowns and effects.
#include <gtest/gtest.h>

#include "ecs/Transform.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/AoeZoneComponent.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/LightningComponent.h"
#include "game/gameplay/base/TextDameSpawnComponent.h"
#include "game/gameplay/gameplay/AoeZoneSystem.h"
#include "game/gameplay/gameplay/LightningSystem.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;

namespace {

// Far from the hero at the origin.
constexpr Ecs::float3 AT{50, 0, 0};

// Battle scene with one lightning template and helpers that place creatures, strikes and zones
// around AT. Each test then runs a single system by hand, so health changes come from that system
// alone.
class DamageCarrierTest : public BattleSystemFixture {
protected:
    void SetUp() override {
        TemplateData strike;
        strike.Scale = 2.0f;
        strike.ParticleDuration = 0.5f;
        // StartBattle bakes the extra templates, so this one has to be in the list before the
        // call.
        extraTemplates.push_back({TypePrefab::LightningBig, strike});
        StartBattle();
    }
    // Makes a creature of the side named by Tag. The empty effect buffer lets a zone add its
    // effects and lets Effects read the count.
    template <typename Tag>
    Ecs::Entity Side(Ecs::float3 p, float hp = 100) {
        Ecs::Entity e = Creature(p, hp);
        world.AddComponent(e, Tag{});
        world.AddBuffer<EffectBuffer>(e);
        return e;
    }
    float Hp(Ecs::Entity e) { return world.GetComponent<StatusComponent>(e).CurrentStatus.Hp; }
    static StatusComponent Caster(float damage) {
        StatusComponent s;
        // Damage is set in the current, maximum and base stats alike, so a test can tell the
        // scaled value of a strike from the full one.
        s.CurrentStatus.Damage = s.MaxStatus.Damage = s.BaseStatus.Damage = damage;
        s.CurrentStatus.Hp = 1;
        return s;
    }
    // Goes through the game's own creation call, so template lookup, scaling and the share of the
    // damage are tested along with the hit.
    void Strike(Ecs::float3 p, float radius, TypeCreature target, float damage, float percent) {
        Core::ECS::EntityManagerEntityWriter writer(world);
        LightningSystem::CreateLighting(writer, TypePrefab::LightningBig, p, radius, target, Caster(damage), percent);
    }
    Ecs::Entity Zone(Ecs::Entity owner, float radius, float rate, TypeCreature target, bool effects) {
        // The cooldown starts at 0, so the first update ticks. The 0.5 is the share of the owner's
        // damage: an owner with 10 deals 5 per tick.
        Ecs::Entity z = world.CreateEntityWith(Ecs::LocalTransform{AT, Ecs::Math::Identity(), 1.0f},
                                               AoeZoneComponent{owner, 0.0f, radius, 0.5f, rate, target, TypePrefab::None});
        // The hit buffer remembers which creatures already got the effects, and the effect buffer
        // lists what to give. Without effects the zone carries neither.
        if (effects) {
            world.AddBuffer<AoeZoneHitEffectBuffer>(z);
            auto list = world.AddBuffer<EffectBuffer>(z);
            list.Add(EffectBuffer{3.0f, 2.0f, TypeEffect::Poison});
            list.Add(EffectBuffer{1.0f, 0.5f, TypeEffect::AdjustMoveSpeed});
        }
        return z;
    }
    int Effects(Ecs::Entity e) { return world.GetBuffer<EffectBuffer>(e).Length(); }
};

}  // namespace

TEST_F(DamageCarrierTest, AStrikeHitsItsSideWithinItsRadiusOnceAndLingersAsAVisual) {
    // Exactly 3 away with a radius of 3: the border itself still counts as a hit.
    Ecs::Entity edge = Side<MonsterTagComponent>(AT + Ecs::float3(0, 3, 0));
    Ecs::Entity beyond = Side<MonsterTagComponent>(AT + Ecs::float3(0, 0, 3.01f));  // three dimensions
    Ecs::Entity pet = Side<PetTagComponent>(AT);
    Ecs::Entity hero = Side<PlayerTagComponent>(AT + Ecs::float3(1, 0, 0));
    Strike(AT, 3, TypeCreature::Monster, 40, 0.5f);
    Ecs::Entity strike = world.Query().All<LightningComponent>().Build().ToEntityArray()[0];
    EXPECT_FLOAT_EQ(world.GetComponent<Ecs::LocalTransform>(strike).Scale, 6.0f);  // template scale x radius
    // The percent scales the current damage, 40 x 0.5 = 20, and leaves the maximum at 40.
    EXPECT_FLOAT_EQ(world.GetComponent<StatusComponent>(strike).CurrentStatus.Damage, 20.0f);
    EXPECT_FLOAT_EQ(world.GetComponent<StatusComponent>(strike).MaxStatus.Damage, 40.0f);

    Run<LightningSystem>(0.1f);
    EXPECT_FLOAT_EQ(Hp(edge), 80.0f);
    EXPECT_FLOAT_EQ(Hp(beyond), 100.0f);
    EXPECT_FLOAT_EQ(Hp(pet), 100.0f);
    EXPECT_FLOAT_EQ(Hp(hero), 100.0f);
    // One number for one creature hit; those out of reach or on another side get none.
    EXPECT_EQ(Count<TextDameSpawnComponent>(), 1);
    ASSERT_TRUE(world.HasComponent<DeadComponent>(strike));
    // The strike is marked dead in the update that deals its damage, with the template's
    // ParticleDuration as the time it stays visible.
    EXPECT_FLOAT_EQ(world.GetComponent<DeadComponent>(strike).Timer, 0.5f);

    Run<LightningSystem>(0.1f);  // struck once only
    EXPECT_FLOAT_EQ(Hp(edge), 80.0f);

    // Aimed at the player it finds only the hero side.
    Strike(AT, 3, TypeCreature::Player, 10, 1);
    // The first strike still exists but is marked dead, so only the new one deals damage: 100 - 10
    // x 1 = 90.
    Run<LightningSystem>(0.1f);
    EXPECT_FLOAT_EQ(Hp(hero), 90.0f);
    EXPECT_FLOAT_EQ(Hp(edge), 80.0f);
    EXPECT_FLOAT_EQ(Hp(pet), 100.0f);
}

TEST_F(DamageCarrierTest, StrikesOfOneUpdateAddUpEvenPastDeath) {
    Ecs::Entity m = Side<MonsterTagComponent>(AT, 25);
    for (int i = 0; i < 3; ++i) Strike(AT, 1, TypeCreature::Monster, 10, 1);
    Run<LightningSystem>(0.1f);
    // All three strikes land, 25 - 3 x 10 = -5. Health is not held at zero here, and a strike is
    // not dropped because an earlier one already killed the creature.
    EXPECT_FLOAT_EQ(Hp(m), -5.0f);
    EXPECT_EQ(Count<TextDameSpawnComponent>(), 3);
    // A strike with nobody in reach still ends.
    Strike(AT + Ecs::float3(20, 0, 0), 1, TypeCreature::Monster, 10, 1);
    Run<LightningSystem>(0.1f);
    // No strike may be left without its dead mark, or one that found nobody would stay in the
    // world and look for targets again.
    EXPECT_EQ(world.Query().All<LightningComponent>().None<DeadComponent>().Build().Count(), 0);
}

TEST_F(DamageCarrierTest, ALightningTemplateThatIsMissingMakesNoStrike) {
    Core::ECS::EntityManagerEntityWriter writer(world);
    // No template was registered for LightningRandom in this fixture, so the call must create no
    // entity at all.
    LightningSystem::CreateLighting(writer, TypePrefab::LightningRandom, AT, 1, TypeCreature::Monster, Caster(1), 1);
    EXPECT_EQ(Count<LightningComponent>(), 0);
}

TEST_F(DamageCarrierTest, AZoneReachesHalfItsRadiusPlusAHalf) {
    struct Case {
        float Radius, Distance;
        bool Hit;
    };
    // Reach is radius / 2 + 0.5 with the border included: radius 2 reaches 1.5 and radius 0 still
    // reaches 0.5.
    const Case cases[] = {{2, 1.5f, true}, {2, 1.51f, false}, {0, 0.5f, true}, {0, 0.51f, false}};
    // The owner stands far outside the zones; it matters only for its damage.
    Ecs::Entity owner = Side<PlayerTagComponent>({0, -30, 0});
    world.GetComponent<StatusComponent>(owner).CurrentStatus.Damage = 10;
    for (const Case& c : cases) {
        Ecs::Entity m = Side<MonsterTagComponent>(AT + Ecs::float3(0, 0, c.Distance));
        Ecs::Entity pet = Side<PetTagComponent>(AT);
        Ecs::Entity zone = Zone(owner, c.Radius, 1, TypeCreature::Monster, false);
        Run<AoeZoneSystem>(0.1f);
        EXPECT_FLOAT_EQ(Hp(m), c.Hit ? 95.0f : 100.0f) << c.Radius << " " << c.Distance;
        EXPECT_FLOAT_EQ(Hp(pet), 100.0f);
        // Each case starts without the creatures and the zone of the one before, so a single zone
        // accounts for the damage.
        for (Ecs::Entity e : {m, pet, zone}) world.DestroyEntity(e);
    }
}

TEST_F(DamageCarrierTest, AZoneTicksEveryRateAndGivesItsEffectsOnceToEachCreature) {
    Ecs::Entity owner = Side<PlayerTagComponent>({0, -30, 0});
    world.GetComponent<StatusComponent>(owner).CurrentStatus.Damage = 10;
    Ecs::Entity m = Side<MonsterTagComponent>(AT);
    Zone(owner, 2, 0.25f, TypeCreature::Monster, true);
    // The frame that ticks sets the cooldown to the full 0.25. The next two frames bring it to 0
    // and the one after ticks, so a tick falls on every third update. 0.125 is exact in binary, so
    // no rounding shifts this.
    Run<AoeZoneSystem>(0.125f);  // cooldown 0: ticks at once, then counts 0.25 down
    EXPECT_FLOAT_EQ(Hp(m), 95.0f);
    EXPECT_EQ(Effects(m), 2);
    Run<AoeZoneSystem>(0.125f);
    Run<AoeZoneSystem>(0.125f);
    EXPECT_FLOAT_EQ(Hp(m), 95.0f);
    // Out and back in: damage again, no second set of effects.
    world.GetComponent<Ecs::LocalTransform>(m).Position = AT + Ecs::float3(5, 0, 0);
    Run<AoeZoneSystem>(0.125f);  // ticks with nobody in reach
    EXPECT_FLOAT_EQ(Hp(m), 95.0f);
    world.GetComponent<Ecs::LocalTransform>(m).Position = AT;
    // Two updates use up the cooldown set by the empty tick, the third one ticks: 95 - 5 = 90.
    for (int i = 0; i < 3; ++i) Run<AoeZoneSystem>(0.125f);
    EXPECT_FLOAT_EQ(Hp(m), 90.0f);
    EXPECT_EQ(Effects(m), 2);
    // A newcomer gets its own set.
    Ecs::Entity late = Side<MonsterTagComponent>(AT);
    for (int i = 0; i < 3; ++i) Run<AoeZoneSystem>(0.125f);
    EXPECT_EQ(Effects(late), 2);
    EXPECT_EQ(Effects(m), 2);
}

TEST_F(DamageCarrierTest, ATickWithoutItsOwnersStatsIsSkippedButTheCooldownStillRuns) {
    Ecs::Entity owner = Side<PlayerTagComponent>({0, -30, 0});
    world.GetComponent<StatusComponent>(owner).CurrentStatus.Damage = 10;
    Ecs::Entity m = Side<MonsterTagComponent>(AT);
    Ecs::Entity zone = Zone(owner, 2, 0.25f, TypeCreature::Monster, true);
    // The owner is gone before the zone's first update, so there are no stats to take the damage
    // from.
    world.DestroyEntity(owner);
    Run<AoeZoneSystem>(0.125f);
    EXPECT_FLOAT_EQ(Hp(m), 100.0f);
    EXPECT_EQ(Effects(m), 0);
    // The creature must not be noted as served, since it received no effects.
    EXPECT_EQ(world.GetBuffer<AoeZoneHitEffectBuffer>(zone).Length(), 0);
    EXPECT_FLOAT_EQ(world.GetComponent<AoeZoneComponent>(zone).Cooldown, 0.25f);
    // Two zones on one creature in one update add up.
    Ecs::Entity owner2 = Side<PlayerTagComponent>({0, -30, 0});
    world.GetComponent<StatusComponent>(owner2).CurrentStatus.Damage = 10;
    Zone(owner2, 2, 1, TypeCreature::Monster, false);
    Zone(owner2, 2, 1, TypeCreature::Monster, false);
    // Each new zone deals 10 x 0.5 = 5, so 100 drops to 90. The zone without an owner is still
    // there, but adds nothing.
    Run<AoeZoneSystem>(0.125f);
    EXPECT_FLOAT_EQ(Hp(m), 90.0f);
}
