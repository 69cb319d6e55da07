/*
 * Checks projectile flight, hits, expiry and life steal in a small world that runs just the
 * projectile system. A test places creatures and arrows in a Field, advances it by hand with Step,
 * then reads health and whether the arrows still exist. Start points, speeds and step lengths are
 * chosen so that an arrow's position after a step is easy to work out. The system can find its
 * targets through a spatial index or by a plain scan, and the two must agree, which the last test
 * checks on a large random field.
 */
#include "game/gameplay/projectile/ProjectileSystem.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ecs/Query.h"
#include "engine/core/Random.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/projectile/ProjectileComponent.h"

using namespace Vantor::GamePlay;
using Vantor::Projectile::ProjectileComponent;
using Vantor::Projectile::ProjectileHitTargetBuffer;
using Vantor::Projectile::ProjectileSystem;

namespace {

// Owns its world and clock, so a test can run several side by side without their entities mixing.
// The random generator is the exception: it belongs to the engine and is shared by all Fields.
struct Field {
    Ecs::World world;
    ProjectileSystem* system = nullptr;
    double elapsed = 0;
    Ecs::Entity hero;

    explicit Field(bool indexed = true) {
        system = &world.Simulation().AddSystem<ProjectileSystem>();
        system->UseSpatialIndex = indexed;
        // The hero mainly serves as an arrow owner. It stands at y = -50, far from the targets
        // near the origin, so it stays out of their fights.
        hero = Creature<PlayerTagComponent>({0, -50, 0}, 100, 0.5f);
        // Seeding on construction makes random draws repeat from run to run. Building another
        // Field resets the shared generator again.
        Engine::Random::InitState(5);
    }
    // The tag decides which side the creature is on. Nothing in this world moves creatures, so
    // they stay at p.
    template <typename Tag>
    Ecs::Entity Creature(Ecs::float3 p, float hp, float size, float damage = 10, float lifeSteal = 0) {
        StatusComponent s;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = hp;
        s.CurrentStatus.Size = size;
        s.CurrentStatus.Damage = damage;
        s.CurrentStatus.LifeSteal = lifeSteal;
        return world.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f}, s, Tag{});
    }
    Ecs::Entity Arrow(Ecs::float3 p, Ecs::float3 dir, float speed, Ecs::Entity owner, bool piercing = false,
                      TypeCreature target = TypeCreature::Monster, float size = 0.2f, float limit = 20) {
        Ecs::Entity e = world.CreateEntityWith(
            Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f},
            ProjectileComponent{p, dir, speed, Ecs::float3(size), limit, target, piercing, owner, 1.0f});
        // The buffer lists the creatures a shot has already hit, which is how a piercing one
        // avoids hurting the same creature in each update.
        world.AddBuffer<ProjectileHitTargetBuffer>(e);
        return e;
    }
    void Step(float dt) {
        // The clock advances first, so the world receives the time at the end of the step together
        // with its length.
        elapsed += dt;
        world.Update(dt, elapsed);
    }
    float Hp(Ecs::Entity e) { return world.GetComponent<StatusComponent>(e).CurrentStatus.Hp; }
};

}  // namespace

TEST(ProjectileSystemTest, AnArrowHitsTheFirstOverlapInSnapshotOrderAndIsSpent) {
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "indexed" : "scanned");
        Field f(indexed);
        Ecs::Entity first = f.Creature<MonsterTagComponent>({1.0f, 0, 0}, 100, 0.5f);
        Ecs::Entity second = f.Creature<MonsterTagComponent>({1.1f, 0, 0}, 100, 0.5f);
        // After one second at speed 1 the arrow is at x = 1, on the first monster and 0.1 from the
        // second. It overlaps both, so the order decides: the one created first is hurt and the
        // arrow is gone.
        Ecs::Entity arrow = f.Arrow({0, 0, 0}, {1, 0, 0}, 1, f.hero);
        f.Step(1.0f);
        EXPECT_LT(f.Hp(first), 100.0f);
        EXPECT_EQ(f.Hp(second), 100.0f);
        EXPECT_FALSE(f.world.Exists(arrow));
    }
}

TEST(ProjectileSystemTest, APiercingShotHitsEachCreatureOnceWhileItFliesOn) {
    Field f;
    Ecs::Entity near = f.Creature<MonsterTagComponent>({0.5f, 0, 0}, 100, 1.0f);
    Ecs::Entity far = f.Creature<MonsterTagComponent>({4.0f, 0, 0}, 100, 0.5f);
    Ecs::Entity orb = f.Arrow({0, 0, 0}, {1, 0, 0}, 1, f.hero, true);
    // Three steps take the orb to x = 0.5, 1.0 and 1.5. It stays within the near monster's size of
    // 1.0 throughout, while the far one is still 2.5 away.
    f.Step(0.5f);
    f.Step(0.5f);
    f.Step(0.5f);
    EXPECT_NEAR(f.Hp(near), 100.0f - 10.0f, 1e-4);  // overlapped three updates, hurt once
    EXPECT_EQ(f.Hp(far), 100.0f);
    // Five more steps bring the orb to x = 4, the far monster's centre.
    for (int i = 0; i < 5; ++i) f.Step(0.5f);
    EXPECT_LT(f.Hp(far), 100.0f);  // reached later: hit too
    EXPECT_TRUE(f.world.Exists(orb));
    // One entry for each creature hit, however many updates the overlap lasted.
    EXPECT_EQ(f.world.GetBuffer<ProjectileHitTargetBuffer>(orb).Length(), 2);
}

TEST(ProjectileSystemTest, TheDistanceLimitItselfIsStillInRange) {
    Field f;
    // Speed 20 for one second lands exactly on the limit of 20, so the comparison must let
    // equality pass. The short step after it adds 0.2, and at 20.2 the arrow is removed.
    Ecs::Entity arrow = f.Arrow({0, 0, 0}, {1, 0, 0}, 20, f.hero, false, TypeCreature::Monster, 0.2f, 20);
    f.Step(1.0f);
    ASSERT_TRUE(f.world.Exists(arrow));
    EXPECT_EQ(f.world.GetComponent<Ecs::LocalTransform>(arrow).Position, Ecs::float3(20, 0, 0));
    f.Step(0.01f);
    EXPECT_FALSE(f.world.Exists(arrow));
}

TEST(ProjectileSystemTest, SidesDeadCreaturesOwnersAndLifeSteal) {
    Field f;
    // A monster's arrow flies through a pet and a corpse to the hero.
    Ecs::Entity archer = f.Creature<MonsterTagComponent>({0, 10, 0}, 100, 0.5f);
    Ecs::Entity pet = f.Creature<PetTagComponent>({0, -49, 0}, 100, 0.5f);
    Ecs::Entity corpse = f.Creature<MonsterTagComponent>({5, 0, 0}, 0, 0.5f);
    f.world.AddComponent(corpse, DeadComponent{1});
    // The bolt moves from y = -48 to -49, where the pet stands, and then to -50, where the hero
    // stands. It targets the Player side, so the pet must neither take damage nor use it up.
    Ecs::Entity bolt = f.Arrow({0, -48, 0}, {0, -1, 0}, 1, archer, false, TypeCreature::Player);
    // The stray reaches the corpse at y = 0 after one step and is past it at y = 1 after two. A
    // dead monster must not stop it, though it is on the targeted side.
    Ecs::Entity stray = f.Arrow({5, -1, 0}, {0, 1, 0}, 1, f.hero);
    f.Step(1.0f);
    f.Step(1.0f);
    EXPECT_EQ(f.Hp(pet), 100.0f);
    EXPECT_LT(f.Hp(f.hero), 100.0f);
    EXPECT_FALSE(f.world.Exists(bolt));
    EXPECT_EQ(f.Hp(corpse), 0.0f);
    EXPECT_TRUE(f.world.Exists(stray));

    // Life steal lifts the owner above its cap; a piercing shot heals nothing.
    Field g;
    Ecs::Entity vampire = g.Creature<PlayerTagComponent>({0, 30, 0}, 100, 0.5f, 10, 2.0f);
    Ecs::Entity prey = g.Creature<MonsterTagComponent>({1, 0, 0}, 100, 0.5f);
    g.Arrow({0, 0, 0}, {1, 0, 0}, 1, vampire);
    g.Step(1.0f);
    // The owner gains its LifeSteal of 2 times the health the prey lost: a loss of 10 lifts it
    // from 100 to 120, above its maximum of 100.
    EXPECT_NEAR(g.Hp(vampire), 100.0f + 2.0f * (100.0f - g.Hp(prey)), 1e-3);
    EXPECT_GT(g.Hp(vampire), 100.0f);
    const float before = g.Hp(vampire);
    g.Arrow({0, 0, 0}, {1, 0, 0}, 1, vampire, true);
    g.Step(1.0f);
    EXPECT_EQ(g.Hp(vampire), before);

    // Two arrows in one update lower Hp by one arrow's damage; an owner gone takes its arrow along.
    Field h;
    Ecs::Entity target = h.Creature<MonsterTagComponent>({1, 0, 0}, 100, 0.5f);
    h.Arrow({0, 0, 0}, {1, 0, 0}, 1, h.hero);
    h.Arrow({0, 0.1f, 0}, {1, 0, 0}, 1, h.hero);
    h.Step(1.0f);
    EXPECT_NEAR(h.Hp(target), 90.0f, 1e-4);
    Ecs::Entity owner = h.Creature<PetTagComponent>({0, 20, 0}, 100, 0.5f);
    // This arrow would reach the target in the next step. The target staying at 90 shows that the
    // shot vanished with its owner before it could do damage.
    Ecs::Entity orphan = h.Arrow({0, 0, 0}, {1, 0, 0}, 1, owner);
    h.world.DestroyEntity(owner);
    h.Step(1.0f);
    EXPECT_FALSE(h.world.Exists(orphan));
    EXPECT_NEAR(h.Hp(target), 90.0f, 1e-4);
}

TEST(ProjectileSystemTest, IndexedHitsMatchTheScanOverARandomField) {
    // Both fields receive identical creatures and arrows and differ just in how targets are found.
    // The scan is the reference for the index.
    Field indexed(true), scanned(false);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spread(-30.0f, 30.0f), unit(0.0f, 1.0f);
    std::vector<std::pair<Ecs::Entity, Ecs::Entity>> monsters, arrows;
    for (int i = 0; i < 600; ++i) {
        Ecs::float3 p(spread(rng), spread(rng), 0.0f);
        float size = 0.2f + unit(rng);
        // An infinite size and a NaN coordinate do not fit into ordinary index cells, so a few
        // monsters carry them: seven of the 600 have each.
        if (i % 97 == 5) size = INFINITY;  // reaches everything
        if (i % 89 == 3) p.x = NAN;        // reaches nothing
        float hp = 5.0f + 50.0f * unit(rng);
        monsters.push_back({indexed.Creature<MonsterTagComponent>(p, hp, size),
                            scanned.Creature<MonsterTagComponent>(p, hp, size)});
    }
    for (int i = 0; i < 300; ++i) {
        Ecs::float3 p(spread(rng), spread(rng), 0.0f);
        float angle = unit(rng) * 6.2831853f;
        Ecs::float3 dir(std::cos(angle), std::sin(angle), 0.0f);
        // A third of the arrows pierce, so hits that end a shot and hits that do not are both
        // compared.
        bool piercing = i % 3 == 0;
        float size = 0.1f + unit(rng) * 0.5f;
        arrows.push_back({indexed.Arrow(p, dir, 8, indexed.hero, piercing, TypeCreature::Monster, size),
                          scanned.Arrow(p, dir, 8, scanned.hero, piercing, TypeCreature::Monster, size)});
    }
    // Forty steps of 0.1 s at speed 8 would cover 32 units, beyond the default limit of 20, so
    // expiry is compared as well as hits.
    for (int frame = 0; frame < 40; ++frame) {
        // Both worlds draw from the one engine generator. Without the same seed before each step,
        // the second world would carry on where the first stopped and the results would drift
        // apart.
        Engine::Random::InitState(uint32_t(frame + 1));
        indexed.Step(0.1f);
        Engine::Random::InitState(uint32_t(frame + 1));
        scanned.Step(0.1f);
        // Exact equality is intended: both fields should apply the same hits in the same order, so
        // even a rounding difference counts as a mismatch.
        for (auto [a, b] : monsters) ASSERT_EQ(indexed.Hp(a), scanned.Hp(b)) << "frame " << frame;
        for (auto [a, b] : arrows) {
            // Existence is compared first, because the position can be read only from an arrow
            // that is still there.
            ASSERT_EQ(indexed.world.Exists(a), scanned.world.Exists(b));
            if (indexed.world.Exists(a)) {
                ASSERT_EQ(indexed.world.GetComponent<Ecs::LocalTransform>(a).Position,
                          scanned.world.GetComponent<Ecs::LocalTransform>(b).Position);
            }
        }
    }
    EXPECT_LT(indexed.Hp(indexed.hero), 1000.0f);  // sanity: the field is alive
}
