/*
 * Drives the movement system through small worlds and compares its spatial index with plain scans
 * over every creature, demanding equal bits and not just near values. Crowd builds a world with
 * one system and steps it; pairs of crowds get the same creatures in the same order, one with the
 * index and one without. ReferenceFrame works out a frame independently from the world's state
 * before the update. Further tests pin down the targeting, walking and facing rules with small
 * numbers, and the last two check the separation sums directly on the grid and on each vector
 * kernel.
 */
#include "game/gameplay/monster/MonsterMovementSystem.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "ecs/Query.h"
#include "ecs/Transform.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"

using namespace Vantor::GamePlay;
using Vantor::Monster::MonsterMovementSystem;

namespace {

enum class Side { Monster, Pet, Hero };

// Two crowds can be compared creature by creature only if they receive the same Add calls in the
// same order and the same steps. The system pointer is owned by the world's simulation.
struct Crowd {
    Ecs::World world;
    MonsterMovementSystem* system = nullptr;
    double elapsed = 0;

    explicit Crowd(bool indexed) {
        system = &world.Simulation().AddSystem<MonsterMovementSystem>();
        system->UseSpatialIndex = indexed;
    }
    // The targetable entry starts at the creature's own position and names the creature itself,
    // which is what seekers copy into their target. The hero gets no MoveToTargetComponent, so it
    // stays put unless a test moves it, while pets and monsters walk.
    Ecs::Entity Add(Side side, Ecs::float3 position, float hp = 10, float range = 0.5f, float speed = 2) {
        StatusComponent status;
        status.CurrentStatus.Hp = hp;
        status.CurrentStatus.Range = range;
        status.CurrentStatus.MoveSpeed = speed;
        Ecs::Entity e = world.CreateEntityWith(Ecs::LocalTransform{position, Ecs::Math::Identity(), 1.0f},
                                               status, TargetComponent{});
        world.AddComponent(e, TargetableComponent{position, e});
        if (side == Side::Monster) {
            world.AddComponent(e, MonsterTagComponent{});
            world.AddComponent(e, MoveToTargetComponent{});
        } else if (side == Side::Pet) {
            world.AddComponent(e, PetTagComponent{});
            world.AddComponent(e, MoveToTargetComponent{});
        } else {
            world.AddComponent(e, PlayerTagComponent{});
        }
        return e;
    }
    void Step(float dt) {
        elapsed += dt;
        world.Update(dt, elapsed);
    }
    Ecs::float3 Position(Ecs::Entity e) { return world.GetComponent<Ecs::LocalTransform>(e).Position; }
    TargetComponent Target(Ecs::Entity e) { return world.GetComponent<TargetComponent>(e); }
};

// The scans as the movement rules state them, entry by entry over the two snapshots: what every entity of
// `world` should hold after one update of `dt`.
struct Expected {
    Ecs::float3 Position;
    Ecs::quaternion Rotation;
    TargetComponent Target;
};

// Only reads the world, so it must run before the update it predicts; after the step it would
// describe the following frame. The result is keyed by entity index. A creature without a side tag
// would keep its present target, and one without MoveToTargetComponent keeps its position and
// rotation.
std::map<uint32_t, Expected> ReferenceFrame(Ecs::World& world, float dt) {
    auto allyQuery = world.Query()
                         .All<TargetableComponent>()
                         .Any<PetTagComponent, PlayerTagComponent>()
                         .None<DeadComponent>()
                         .Build();
    auto monsterQuery =
        world.Query().All<MonsterTagComponent, TargetableComponent>().None<DeadComponent>().Build();
    auto allies = allyQuery.ToComponentArray<TargetableComponent>();
    auto monsters = monsterQuery.ToComponentArray<TargetableComponent>();
    auto nearest = [](Ecs::float3 p, const Ecs::AlignedArray<TargetableComponent>& candidates) {
        float best = FLT_MAX;
        // With no candidates this is returned as it stands: no entity, and the default position.
        TargetComponent found{};
        for (const auto& c : candidates) {
            Ecs::float3 d = c.TargetPosition - p;
            float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
            // The strict comparison keeps the first of several equally near candidates. With <=
            // the last one would win, and ties would be settled the other way round from what the
            // tests expect.
            if (d2 < best) {
                best = d2;
                found = {c.TargetPosition, c.TargetEntity};
            }
        }
        return found;
    };
    std::map<uint32_t, Expected> out;
    auto all = world.Query().All<Ecs::LocalTransform, TargetComponent, StatusComponent>().Build();
    all.ForEach<const Ecs::LocalTransform, const StatusComponent>(
        [&](Ecs::Entity e, const Ecs::LocalTransform& t, const StatusComponent& s) {
            Expected x{t.Position, t.Rotation, world.GetComponent<TargetComponent>(e)};
            if (world.HasComponent<MonsterTagComponent>(e)) x.Target = nearest(t.Position, allies);
            if (world.HasComponent<PetTagComponent>(e) || world.HasComponent<PlayerTagComponent>(e))
                x.Target = nearest(t.Position, monsters);
            // The step aims at the target chosen just above, not at the one stored in the world
            // from the previous frame.
            if (world.HasComponent<MoveToTargetComponent>(e))
                MonsterMovementSystem::Step(x.Position, x.Rotation, s.CurrentStatus, x.Target.TargetPosition,
                                            dt, [&](auto&& add) {
                                                // Monsters come before allies, and each list stays
                                                // in snapshot order. Float addition rounds after
                                                // every term, so another order could change the last
                                                // bits of the push and fail the exact comparison.
                                                for (const auto& m : monsters) add(m.TargetPosition);
                                                for (const auto& a : allies) add(a.TargetPosition);
                                            });
            out[e.Index] = x;
        });
    return out;
}

// Stricter than ==: it tells -0 from +0, and it accepts two NaNs of the same pattern, which ==
// would call different.
bool SameBits(const Ecs::float3& a, const Ecs::float3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(MonsterMovementSystemTest, IndexedSearchMatchesTheScansBitForBitOverARandomCrowd) {
    Crowd indexed(true), scanned(false);
    // The fixed seed repeats the same crowd on every run with the same standard library, so a
    // failing frame can be reproduced.
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> spread(-20.0f, 20.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<std::pair<Ecs::Entity, Ecs::Entity>> pairs;
    for (int i = 0; i < 400; ++i) {
        // Creature 0 is the hero, the fifteen other multiples of 25 are pets, and the remaining
        // 384 are monsters.
        Side side = i == 0 ? Side::Hero : (i % 25 == 0 ? Side::Pet : Side::Monster);
        Ecs::float3 p(spread(rng), spread(rng), 0.0f);
        if (i % 40 == 7) p = Ecs::float3(5.0f, 5.0f, 0.0f);             // piles on one spot
        if (i % 50 == 3) p = Ecs::float3(std::round(p.x), 0.0f, 0.0f);  // ties on grid lines
        // These creatures have no HP but no DeadComponent either, so they remain in the snapshots
        // as targets and neighbours.
        float hp = i % 30 == 5 ? 0.0f : 10.0f;
        // Random values are drawn once into locals and then given to both crowds. Drawing inside
        // the two Add calls would give each crowd different creatures.
        float range = unit(rng) * 2.0f;
        float speed = 1.0f + unit(rng) * 3.0f;
        pairs.push_back({indexed.Add(side, p, hp, range, speed), scanned.Add(side, p, hp, range, speed)});
    }
    for (int frame = 0; frame < 300; ++frame) {
        // Now and then a creature drops out of the snapshots, or the hero jumps.
        if (frame % 37 == 11) {
            // Adding 1 after the remainder skips index 0, so the hero is never the one to drop
            // out. Frame 11 picks creature 12 and frame 48 picks creature 49.
            size_t k = 1 + size_t(frame) % (pairs.size() - 1);
            indexed.world.AddComponent(pairs[k].first, DeadComponent{1});
            scanned.world.AddComponent(pairs[k].second, DeadComponent{1});
        }
        if (frame % 50 == 25) {
            Ecs::float3 jump(spread(rng), spread(rng), 0.0f);
            // Only the transform is written, in both worlds alike; the targetable entry is left
            // for the system to bring up to date.
            indexed.world.GetComponent<Ecs::LocalTransform>(pairs[0].first).Position = jump;
            scanned.world.GetComponent<Ecs::LocalTransform>(pairs[0].second).Position = jump;
        }
        // Worked out before either crowd steps, from the scanned world, on frames 0, 60, 120, 180
        // and 240. On other frames the map is empty and the comparison with it is skipped.
        auto expected =
            frame % 60 == 0 ? ReferenceFrame(scanned.world, 0.05f) : std::map<uint32_t, Expected>{};
        indexed.Step(0.05f);
        scanned.Step(0.05f);
        for (auto [a, b] : pairs) {
            ASSERT_TRUE(SameBits(indexed.Position(a), scanned.Position(b))) << "frame " << frame;
            ASSERT_TRUE(SameBits(indexed.Target(a).TargetPosition, scanned.Target(b).TargetPosition))
                << "frame " << frame;
            // The entities belong to different worlds, so they are matched by index, which agrees
            // because both worlds made their creatures in the same order.
            ASSERT_EQ(indexed.Target(a).TargetEntity.Index, scanned.Target(b).TargetEntity.Index);
            ASSERT_EQ(indexed.world.GetComponent<Ecs::LocalTransform>(a).Rotation,
                      scanned.world.GetComponent<Ecs::LocalTransform>(b).Rotation);
            if (!expected.empty()) {
                // Looked up with b because the expectations came from the scanned world. The
                // indexed crowd is covered as well, since the assertions above already tied it to
                // the scanned one.
                const Expected& x = expected.at(b.Index);
                ASSERT_TRUE(SameBits(scanned.Position(b), x.Position)) << "frame " << frame;
                ASSERT_EQ(scanned.Target(b).TargetEntity, x.Target.TargetEntity);
            }
        }
    }
}

TEST(MonsterMovementSystemTest, TargetsGoToTheNearestWithTiesToTheEarlierSnapshotEntry) {
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "indexed" : "scanned");
        Crowd c(indexed);
        // The two pets stand at -2 and 2, both at squared distance 4 from the monster at the
        // origin, so only their order in the snapshot can decide between them.
        Ecs::Entity first = c.Add(Side::Pet, {-2, 0, 0});
        Ecs::Entity second = c.Add(Side::Pet, {2, 0, 0});
        Ecs::Entity monster = c.Add(Side::Monster, {0, 0, 0}, 10, 5);  // in range: it stands
        c.Step(0.1f);
        EXPECT_EQ(c.Target(monster).TargetEntity, first);
        EXPECT_EQ(c.Target(first).TargetEntity, monster);
        (void)second;

        // No monster alive: pets and the hero aim at the origin with no entity.
        Crowd empty(indexed);
        Ecs::Entity hero = empty.Add(Side::Hero, {3, 4, 0});
        // At speed 100 a step of 0.1 s can cover 10 units, so three steps reach from 30 to the
        // origin. The further steps below check that the pet stays there instead of swinging past
        // its range.
        Ecs::Entity pet = empty.Add(Side::Pet, {30, 0, 0}, 10, 1, 100);
        empty.Step(0.1f);
        EXPECT_EQ(empty.Target(hero).TargetEntity, Ecs::Entity{});
        EXPECT_EQ(empty.Target(hero).TargetPosition, Ecs::float3(0.0f));
        for (int i = 0; i < 10; ++i) empty.Step(0.1f);
        EXPECT_LE(glm::length(empty.Position(pet)), 1.0f + 1e-4f);  // stops within its Range of the origin
    }
}

TEST(MonsterMovementSystemTest, WalkersStopInRangeFaceTheirWayAndKeepApart) {
    struct Case {
        const char* Name;
        Ecs::float3 Hero;
        std::vector<Ecs::float3> Monsters;
        float Range;
        float Hp;
        Ecs::float3 ExpectedFirst;  // the first monster's position after 1 s
        bool FacesLeft;
    };
    // The length of (-0.7, 1) is the root of 1.49, about 1.2207, so push is about 0.8192. The
    // expected position of the pushed walker is then about (-0.5735, 0.8192), still one unit from
    // its start.
    const float push = 1.0f / std::sqrt(1.0f + 0.49f);  // the unit step (0, 1) + 0.7 * (-1, 0), normalised
    const Case cases[] = {
        {"exactly at Range stands", {0, 3, 0}, {{0, 0, 0}}, 3.0f, 10, {0, 0, 0}, false},
        {"just beyond Range walks", {0, 3.001f, 0}, {{0, 0, 0}}, 3.0f, 10, {0, 1, 0}, true},
        {"target straight above faces left", {0, 10, 0}, {{0, 0, 0}}, 0.5f, 10, {0, 1, 0}, true},
        {"target to the right faces right", {10, 0, 0}, {{0, 0, 0}}, 0.5f, 10, {1, 0, 0}, false},
        {"0 HP keeps its place", {10, 0, 0}, {{0, 0, 0}}, 0.5f, 0, {0, 0, 0}, false},
        {"coincident monsters do not push", {0, 10, 0}, {{0, 0, 0}, {0, 0, 0}}, 0.5f, 10, {0, 1, 0}, true},
        {"a neighbour 0.5 away pushes with weight 0.7",
         {0, 10, 0},
         {{0, 0, 0}, {0.5f, 0, 0}},
         0.5f,
         10,
         {-0.7f * push, push, 0},
         true},
        {"exactly opposed neighbours cancel to no push",
         {0, 10, 0},
         {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
         0.5f,
         10,
         {0, 1, 0},
         true},
    };
    for (const auto& c : cases) {
        for (bool indexed : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (indexed ? " (indexed)" : " (scanned)"));
            Crowd crowd(indexed);
            crowd.Add(Side::Hero, c.Hero, 10);
            std::vector<Ecs::Entity> monsters;
            // Only the first monster takes the case's HP and a speed of 1. The others have speed
            // 0, so they act as fixed neighbours and just the first one's movement is measured.
            for (size_t i = 0; i < c.Monsters.size(); ++i)
                monsters.push_back(
                    crowd.Add(Side::Monster, c.Monsters[i], i == 0 ? c.Hp : 10, c.Range, i == 0 ? 1 : 0));
            // With speed 1 and a step of 1 s a walker covers exactly one unit, so the expected
            // positions can be read as unit directions.
            crowd.Step(1.0f);
            Ecs::float3 p = crowd.Position(monsters[0]);
            EXPECT_NEAR(p.x, c.ExpectedFirst.x, 1e-5);
            EXPECT_NEAR(p.y, c.ExpectedFirst.y, 1e-5);
            // Coincident monsters differ by a zero vector, and normalising that would divide 0 by
            // 0. A NaN would then spread from the push into the position.
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            Ecs::quaternion r = crowd.world.GetComponent<Ecs::LocalTransform>(monsters[0]).Rotation;
            // A walker whose target has the same x turns left, as the targets straight above show.
            // A monster that stands keeps its starting rotation, which is why the cases at exactly
            // Range and at 0 HP expect false although nothing turned them right.
            EXPECT_EQ(r == MonsterMovementSystem::Facing(-1.0f), c.FacesLeft);
        }
    }
}

TEST(MonsterMovementSystemTest, RootedAndDeadCreatures) {
    Crowd crowd(true);
    crowd.Add(Side::Hero, {0, 10, 0});
    Ecs::Entity rooted = crowd.Add(Side::Monster, {0, 0, 0}, 10, 0.5f, 1);
    crowd.world.GetComponent<StatusComponent>(rooted).IsRoot = true;
    Ecs::Entity corpse = crowd.Add(Side::Monster, {0, 1, 0}, 0, 0.5f, 1);
    // Speed 0 holds the pet at y = 3. The corpse at y = 1 is 2 units away and the rooted monster
    // 3, so the corpse is the nearer target for as long as it counts as one.
    Ecs::Entity pet = crowd.Add(Side::Pet, {0, 3, 0}, 10, 0.1f, 0);
    crowd.Step(1.0f);
    EXPECT_GT(crowd.Position(rooted).y, 0.5f);          // roots do not stop this movement
    EXPECT_EQ(crowd.Target(pet).TargetEntity, corpse);  // 0 HP but not yet marked dead: still a target
    // The marker, not the HP, takes a creature out of the target search, which leaves the rooted
    // monster as the only candidate.
    crowd.world.AddComponent(corpse, DeadComponent{1});
    crowd.Step(0.01f);
    EXPECT_EQ(crowd.Target(pet).TargetEntity, rooted);
}

TEST(MonsterMovementSystemTest, IndexedSumsMatchTheScansBitForBitInAPackedCrowd) {
    // Crowds far denser than the random one: every walker has dozens of neighbours spread over several
    // cells, so their pushes are gathered cell by cell and put back in snapshot order.
    struct Case {
        const char* Name;
        int Count;
        float Spread;  // half width of the square the crowd starts in
        float Height;  // half height of the z jitter
    };
    const Case cases[] = {
        {"a pile round the hero", 700, 5.0f, 0.0f},
        {"a pile with heights", 500, 7.0f, 1.5f},
        {"a crowd on cell edges", 400, 9.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Crowd indexed(true), scanned(false);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> spread(-c.Spread, c.Spread), height(-c.Height, c.Height);
        std::vector<std::pair<Ecs::Entity, Ecs::Entity>> pairs;
        for (int i = 0; i < c.Count; ++i) {
            // The hero sits in the middle of the creation order, so the snapshots do not begin
            // with it as they do in the random crowd above.
            Side side = i == c.Count / 2 ? Side::Hero : (i % 60 == 1 ? Side::Pet : Side::Monster);
            // The language does not fix the order in which these three draws are made, but both
            // crowds share the resulting point, so the comparison does not depend on it.
            Ecs::float3 p(spread(rng), spread(rng), height(rng));
            // Only the third case meets both conditions. Its x is rounded to a multiple of 3.5
            // while y stays random: 4.0 becomes 3.5 and 6.0 becomes 7.0, so whole columns of
            // creatures share one x.
            if (c.Height == 0.0f && c.Spread > 8.0f)
                p = Ecs::float3(std::round(p.x / 3.5f) * 3.5f, p.y, 0.0f);
            pairs.push_back({indexed.Add(side, p, 10, 0.3f, 2), scanned.Add(side, p, 10, 0.3f, 2)});
        }
        for (int frame = 0; frame < 25; ++frame) {
            indexed.Step(0.05f);
            scanned.Step(0.05f);
            for (auto [a, b] : pairs)
                ASSERT_TRUE(SameBits(indexed.Position(a), scanned.Position(b))) << "frame " << frame;
        }
    }
}

TEST(MonsterMovementSystemTest, SeparationSumsAddTheNeighboursInIndexOrder) {
    // The sum itself, before the step's normalising hides its last bits: the pushes gathered from several
    // cells must be dealt in index order into 16 partial sums (the k-th neighbour into sum k mod 16), which
    // are then added pairwise: sum i with sum i + 8, then i + 4, i + 2 and i + 1.
    struct Case {
        const char* Name;
        int Count;
        float Spread;
        float Height;
        float Cell;  // the grid's least cell width
    };
    const Case cases[] = {
        {"a dense pile", 900, 4.0f, 0.0f, 3.5f},
        {"a dense pile in fine cells", 900, 4.0f, 0.0f, 0.4f},
        {"a pile with heights", 600, 6.0f, 2.0f, 1.75f},
        {"one member per cell", 40, 20.0f, 0.0f, 3.5f},
        {"a lone member", 1, 1.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> spread(-c.Spread, c.Spread), height(-c.Height, c.Height);
        std::vector<Ecs::float3> points;
        for (int i = 0; i < c.Count; ++i) points.push_back({spread(rng), spread(rng), height(rng)});
        // The lone-member case has no points 3 and 5, hence the check on the count.
        if (c.Count > 10) points[5] = points[3];  // a member on another: no push between them
        Vantor::Monster::CrowdGrid grid;
        grid.Build(c.Count, c.Cell, [&](int i) { return points[size_t(i)]; });
        // Each member also seeks from its own position, where it meets itself in the grid at
        // distance 0 and must not be counted. The 50 extra seekers are not members, and some of
        // them lie outside the crowd's square.
        std::vector<Ecs::float3> seekers = points;
        for (int i = 0; i < 50; ++i) seekers.push_back({spread(rng) * 1.5f, spread(rng) * 1.5f, 0.0f});
        for (const Ecs::float3& p : seekers) {
            // sum and count must start at zero, because they are handed to SumSeparation and
            // compared afterwards with the reference.
            Ecs::float3 partial[16] = {}, sum(0.0f);
            int expectedCount = 0, count = 0;
            for (const Ecs::float3& q : points) {
                if (!MonsterMovementSystem::IsNeighbour(p, q)) continue;
                const Ecs::float3 away = p - q;
                // The slot depends on how many neighbours came before, not on the member's index,
                // so members that are skipped take no slot. Neighbours 0, 16 and 32 all go into
                // partial sum 0, and neighbour 17 into sum 1. IsNeighbour has already turned away
                // coincident points, so the length is not zero.
                partial[expectedCount % 16] +=
                    away / std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
                ++expectedCount;
            }
            // Width 8 folds sums 8 to 15 onto 0 to 7, width 4 folds 4 to 7 onto 0 to 3, then 2 and
            // 1 follow, leaving the total in partial[0]. Halving 1 gives 0, which ends the loop. A
            // plain left-to-right sum would round differently.
            for (int width = 8; width >= 1; width /= 2)
                for (int i = 0; i < width; ++i) partial[i] += partial[i + width];
            const Ecs::float3 expected = partial[0];
            MonsterMovementSystem::SumSeparation(grid, p, sum, count);
            ASSERT_EQ(count, expectedCount);
            ASSERT_TRUE(SameBits(sum, expected)) << sum.x << " " << expected.x;
        }
    }
}

TEST(MonsterMovementSystemTest, EveryKernelWidthSumsTheSameBitsAsTheScan) {
    // Members right at the radius and the cut-off (one float step either side) must count exactly as the
    // square-root tests count them; lists of every length leave whole and partial vectors and lanes; lists
    // with heights, and level lists at the walker's height or another, differ in how the kernels work.
    using Vantor::Monster::CrowdSeparation;
    constexpr float R = MonsterMovementSystem::AVOIDANCE_RADIUS,
                    CUT = MonsterMovementSystem::AVOIDANCE_MIN_DISTANCE;
    const float s = std::sqrt(0.5f);
    // Two distances, three float values round each and four directions make 24 points. The points
    // are offsets from the origin, so they lie on the boundaries only for a walker standing there;
    // for the other walkers they are ordinary members.
    std::vector<Ecs::float3> edges;
    for (float d : {R, CUT}) {
        for (float e : {std::nextafter(d, 0.0f), d, std::nextafter(d, 10.0f)}) {
            edges.push_back({e, 0, 0});
            edges.push_back({0, -e, 0});
            edges.push_back({0, 0, e});
            // Multiplying both axes by the root of one half puts the point on the diagonal at
            // about distance e. Its squared length is rounded, so which side of the boundary it
            // falls on is left to IsNeighbour.
            edges.push_back({e * s, e * s, 0});
        }
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spread(-4.0f, 4.0f);
    struct Case {
        const char* Name;
        Ecs::float3 Walker;
        bool Heights;
        float Level;  // the members' height without heights
    };
    const Case cases[] = {
        {"level crowd", {0.25f, -0.5f, 0}, false, 0.0f},
        {"level crowd below the walker", {0.25f, -0.5f, 1.5f}, false, 0.25f},
        {"crowd with heights", {0.25f, -0.5f, 0.125f}, true, 0.0f},
        {"walker on the boundaries' centre", {0, 0, 0}, true, 0.0f},
        {"level walker on the boundaries' centre", {0, 0, 0}, false, 0.0f},
        {"walker far away", {1.0e6f, 0, 0}, false, 0.0f},
    };
    for (const auto& c : cases) {
        // Length 0 covers the empty list, and 70 is four groups of 16 with six left over, so
        // lengths with and without a remainder both occur.
        for (int length = 0; length <= 70; ++length) {
            std::vector<Ecs::float3> members;
            for (int i = 0; i < length; ++i) {
                const size_t edge = size_t(i / 3);
                // Every third member takes the next boundary point: member 0 takes point 0, member
                // 3 point 1 and member 69 point 23, so with heights length 70 is the first to hold
                // all 24. Level crowds replace the points that have a z by random ones, as a
                // single point off the level would turn the list into one with heights.
                if (i % 3 == 0 && edge < edges.size() && (c.Heights || edges[edge].z == 0.0f)) {
                    members.push_back(edges[edge] + Ecs::float3(0, 0, c.Level));
                } else {
                    members.push_back({spread(rng), spread(rng), c.Heights ? spread(rng) : c.Level});
                }
            }
            // The reference adds the pushes in list order through the same Sum type, so it shares
            // the pairing of partial sums that the kernels have to reproduce.
            CrowdSeparation::Sum expected;
            for (const auto& q : members)
                if (MonsterMovementSystem::IsNeighbour(c.Walker, q)) {
                    const Ecs::float3 away = c.Walker - q;
                    expected.Add(away / std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z));
                }
            CrowdSeparation::List list;
            list.Reserve(length);
            list.Clear();
            for (const auto& q : members) list.Push(q);
            // Padding comes after the last Push and before any kernel reads the list. The count
            // compared below is of real neighbours, so padded entries must not add to it.
            list.Pad();
            for (auto kernel : {CrowdSeparation::Kernel::Scalar, CrowdSeparation::Kernel::Sse2,
                                CrowdSeparation::Kernel::Avx2, CrowdSeparation::Kernel::Avx512}) {
                // A kernel the machine cannot run is skipped, so a pass vouches only for those
                // supported where the test ran.
                if (!CrowdSeparation::Supported(kernel)) continue;
                SCOPED_TRACE(std::string(c.Name) + ", kernel " + std::to_string(int(kernel)) + ", length " +
                             std::to_string(length));
                // Reset for each kernel, since the call adds to what it is given and a previous
                // kernel's result would otherwise be included.
                Ecs::float3 sum(0.0f);
                int count = 0;
                CrowdSeparation::AccumulateWith(kernel, c.Walker, list, sum, count);
                ASSERT_EQ(count, expected.Count);
                ASSERT_TRUE(SameBits(sum, expected.Total()));
            }
        }
    }
}
