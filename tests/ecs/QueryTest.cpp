/*
 * Builds small worlds and checks that the different ways of reading a query agree with each other.
 * Filters are checked against hand-written entity lists; after that, snapshots, ForEach and
 * ParallelForEach are compared over the same rows, and a unique Health value often serves as the
 * index that ties a visited row to its expected result. The parallel tests depend on batch
 * numbers: they follow from a row's place in the query rather than from the thread that runs it,
 * so they can seed generators and order recorded commands. Tests share no world, so each one can
 * be changed alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;
using Ecs::Entity;

namespace {

// Builds the same world twice from the same steps; the order of queries must match entity for entity.
std::vector<int> OrderOfHealth(int seed) {
    Ecs::World world;
    Ecs::Random random{uint32_t(seed)};
    std::vector<Entity> es;
    for (int i = 0; i < 2000; ++i) {
        // The two draws below spread the entities over up to four archetypes: Health alone, with
        // Position, with Frozen, or with both. Adding a component moves an entity, so the final
        // order depends on the whole history and not just on creation.
        Entity e = world.CreateEntityWith(Health{i});
        if (random.NextInt(0, 3) == 0) world.AddComponent(e, Position{});
        if (random.NextInt(0, 4) == 0) world.AddComponent<Frozen>(e);
        es.push_back(e);
    }
    // The same index can be drawn more than once, so at most 300 entities go and at least 1700 of
    // the 2000 remain.
    for (int i = 0; i < 300; ++i) world.DestroyEntity(es[size_t(random.NextInt(0, 2000))]);
    std::vector<int> order;
    world.Query().All<Health>().Build().ForEach<const Health>(
        [&](const Health& h) { order.push_back(h.Hp); });
    return order;
}

}  // namespace

TEST(EcsQuery, AllAnyNoneFilters) {
    Ecs::World world;
    Entity plain = world.CreateEntityWith(Health{1});
    Entity moving = world.CreateEntityWith(Health{2}, Velocity{});
    Entity frozen = world.CreateEntityWith(Health{3});
    world.AddComponent<Frozen>(frozen);
    Entity boss = world.CreateEntityWith(Health{4});
    world.AddComponent<Boss>(boss);
    // Has no Health, so only the case that starts from Any instead of All can find it.
    Entity onlyPosition = world.CreateEntity<Position>();

    struct Case {
        Ecs::Query Query;
        std::vector<Entity> Expected;
    };
    // Case 3 needs either Frozen or Boss on top of Health, which drops plain and moving. Case 4
    // has no All part: moving qualifies through Velocity and onlyPosition through Position.
    std::vector<Case> cases = {
        {world.Query().All<Health>().Build(), {plain, moving, frozen, boss}},
        {world.Query().All<Health, Velocity>().Build(), {moving}},
        {world.Query().All<Health>().None<Frozen>().Build(), {plain, moving, boss}},
        {world.Query().All<Health>().Any<Frozen, Boss>().Build(), {frozen, boss}},
        {world.Query().Any<Velocity, Position>().Build(), {moving, onlyPosition}},
        {world.Query().All<Health>().None<Frozen, Boss, Velocity>().Build(), {plain}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto got = cases[i].Query.ToEntityArray();
        std::vector<Entity> sorted(got.begin(), got.end());
        // Entities come grouped by archetype, not in creation order, so both sides are sorted
        // before the comparison.
        std::sort(sorted.begin(), sorted.end());
        auto expected = cases[i].Expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << "case " << i;
        EXPECT_EQ(cases[i].Query.Count(), int(expected.size())) << "case " << i;
    }
    // Nothing in this world ever had a Target, so the query must cope with matching no archetype
    // at all.
    EXPECT_TRUE(world.Query().All<Target>().Build().IsEmpty());
}

TEST(EcsQuery, OrderIsDeterministic) {
    auto first = OrderOfHealth(7);
    EXPECT_EQ(first, OrderOfHealth(7));
    EXPECT_GT(first.size(), 1000u);
}

TEST(EcsQuery, QueryCacheSeesArchetypesMadeLater) {
    Ecs::World world;
    // Built while no entity has Health. The same query object is used to the end, so it has to
    // pick up the archetype that the creation below brings in.
    auto query = world.Query().All<Health>().Build();
    EXPECT_TRUE(query.IsEmpty());
    Entity e = world.CreateEntityWith(Health{1}, Velocity{});
    EXPECT_EQ(query.Count(), 1);
    EXPECT_TRUE(query.Matches(e));
    world.DestroyEntity(e);
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_FALSE(query.Matches(e));
}

TEST(EcsQuery, SnapshotsAreIndexAlignedAndAligned) {
    Ecs::World world;
    // Position.x repeats the Health number, which lets the loop below detect arrays that are
    // shifted against each other.
    for (int i = 0; i < 1500; ++i) world.CreateEntityWith(Health{i}, Position{{float(i), 0, 0}});
    for (int i = 0; i < 10; ++i) world.CreateEntityWith(Health{-i});  // another archetype
    auto query = world.Query().All<Health, Position>().Build();
    auto entities = query.ToEntityArray();
    auto healths = query.ToComponentArray<Health>();
    auto positions = query.ToComponentArray<Position>();
    ASSERT_EQ(entities.size(), 1500u);
    ASSERT_EQ(healths.size(), 1500u);
    // The snapshot's storage must start on a 64-byte boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(healths.data()) % 64, 0u);
    for (size_t i = 0; i < entities.size(); ++i) {
        ASSERT_EQ(world.GetComponent<Health>(entities[i]).Hp, healths[i].Hp);
        ASSERT_EQ(positions[i].Value.x, float(healths[i].Hp));
    }
    // Velocity is not among the All types, so some rows might lack it and an index-aligned array
    // could not be filled.
    EXPECT_THROW(query.ToComponentArray<Velocity>(), std::logic_error);
}

TEST(EcsQuery, ForEachWritesAndRefusesStructuralChanges) {
    Ecs::World world;
    for (int i = 0; i < 100; ++i) {
        Entity e = world.CreateEntityWith(Health{i});
        world.AddBuffer<Note>(e).Add({i});
    }
    auto query = world.Query().All<Health, Note>().Build();
    // The buffer handle is passed by value, yet Add has to reach the stored buffer: the Length
    // check below expects the first note plus this one.
    query.ForEach<Health, Note>([](Entity, Health& h, Ecs::DynamicBuffer<Note> notes) {
        h.Hp += 1000;
        notes.Add({-1});
    });
    int sum = 0;
    query.ForEach<const Health>([&](const Health& h) { sum += h.Hp; });
    // Each of the 100 entities gained 1000 on top of 0 to 99, so the sum is 100000 + 4950 =
    // 104950.
    EXPECT_EQ(sum, 100 * 1000 + 99 * 100 / 2);
    query.ForEach<Note>([](Ecs::DynamicBuffer<Note> notes) { EXPECT_EQ(notes.Length(), 2); });

    // The exception leaves ForEach from inside the callback. The iteration mark must still be
    // released, or later structural changes would be refused, and no entity may have been
    // destroyed.
    EXPECT_THROW(query.ForEach<Health>([&](Entity e, Health&) { world.DestroyEntity(e); }), std::logic_error);
    EXPECT_FALSE(world.IsIterating());
    EXPECT_EQ(query.Count(), 100);
}

TEST(EcsQuery, ParallelForEachCoversEveryEntityOnce) {
    Ecs::World world;
    const int count = 50000;
    for (int i = 0; i < count; ++i) world.CreateEntityWith(Health{0}, Position{{float(i), 0, 0}});
    auto query = world.Query().All<Health, Position>().Build();
    std::atomic<int> visits{0};
    std::atomic<int> maxChunk{-1};
    query.ParallelForEach<Health, const Position>([&](int chunk, Entity, Health& h, const Position& p) {
        // Entity i adds i + 1 to a Health of zero. Adding instead of assigning makes a second
        // visit change the total, so skipped and repeated rows both show.
        h.Hp += int(p.Value.x) + 1;
        visits.fetch_add(1, std::memory_order_relaxed);
        int seen = maxChunk.load();
        // A failed exchange reloads seen with the current maximum, so the loop ends as soon as
        // this thread has stored its number or another one has stored a number at least as large.
        while (chunk > seen && !maxChunk.compare_exchange_weak(seen, chunk)) {
        }
    });
    EXPECT_EQ(visits.load(), count);
    EXPECT_GT(maxChunk.load(), 10);  // many chunks
    long long total = 0;
    query.ForEach<const Health>([&](const Health& h) { total += h.Hp; });
    // The sum of 1 to 50000 is 1250025000. The product before the division is about 2.5 billion,
    // too large for a 32-bit int, hence the cast on the first factor.
    EXPECT_EQ(total, (long long)count * (count + 1) / 2);
}

TEST(EcsQuery, LookupsReadAnyEntityFromJobs) {
    Ecs::World world;
    Entity owner = world.CreateEntityWith(Health{42});
    Entity bare = world.CreateEntity();
    world.AddBuffer<Note>(owner).Add({3});
    // All targets name the same two entities, so many tasks read the same component and buffer at
    // once.
    for (int i = 0; i < 10000; ++i) world.CreateEntityWith(Target{{}, owner, bare});
    auto lookup = world.Lookup<Health>();
    auto notes = world.LookupBuffer<Note>();
    std::atomic<int> good{0};
    world.Query().All<Target>().Build().ParallelForEach<const Target>([&](const Target& t) {
        Health h;
        // Checks a hit and a miss together: the owner has the value and one note, while for the
        // bare entity TryGet returns false with h at zero and the buffer lookup yields an empty
        // range.
        if (lookup.Has(t.Who) && lookup[t.Who].Hp == 42 && !lookup.TryGet(t.Other, h) && h.Hp == 0 &&
            notes[t.Who].size() == 1 && notes[t.Other].empty())
            good.fetch_add(1);
    });
    EXPECT_EQ(good.load(), 10000);
    // Indexing has no way to report a missing component by its result, so it throws where TryGet
    // returns false.
    EXPECT_THROW(lookup[bare], std::out_of_range);
}

TEST(EcsQuery, AnExceptionInAParallelJobReachesTheCaller) {
    Ecs::World world;
    for (int i = 0; i < 1000; ++i) world.CreateEntityWith(Health{i});
    auto query = world.Query().All<Health>().Build();
    // Only the row with value 500 throws. The exception must arrive with its own type after the
    // parallel work has ended, and the world must not stay marked as iterating.
    EXPECT_THROW(query.ParallelForEach<Health>([](Health& h) {
        if (h.Hp == 500) throw std::runtime_error("bad value");
    }),
                 std::runtime_error);
    EXPECT_FALSE(world.IsIterating());
    world.CreateEntity();  // structural changes work again
}

TEST(EcsQuery, ForEachWithOnlyTheEntityAndBatchNumbersMatchTheParallelOnes) {
    Ecs::World world;
    for (int i = 0; i < 3000; ++i) world.CreateEntityWith(Health{i});
    auto query = world.Query().All<Health>().Build();
    std::vector<Entity> seen;
    // With no component types listed, the callback gets just the entity, in the same order as the
    // snapshot.
    query.ForEach<>([&](Entity e) { seen.push_back(e); });
    auto snapshot = query.ToEntityArray();
    EXPECT_EQ(seen, std::vector<Entity>(snapshot.begin(), snapshot.end()));

    // The batch number of each entity is the same on the main thread and in parallel.
    std::vector<int> mainBatch(3000), jobBatch(3000);
    query.ForEach<const Health>([&](int batch, Entity, const Health& h) { mainBatch[size_t(h.Hp)] = batch; });
    query.ParallelForEach<const Health>(
        [&](int batch, Entity, const Health& h) { jobBatch[size_t(h.Hp)] = batch; });
    EXPECT_EQ(mainBatch, jobBatch);
    // Batches never cross chunks, so there are at least count / BATCH_ROWS of them.
    EXPECT_GE(*std::max_element(mainBatch.begin(), mainBatch.end()) + 1, int(3000 / Ecs::BATCH_ROWS));
}

namespace {

// One parallel frame: every mover takes a random step from its batch's generator and records a random
// health through the parallel writer; returns the resulting positions and healths in query order.
std::vector<float> RandomWalk(uint32_t seed) {
    Ecs::World world;
    for (int i = 0; i < 20000; ++i) world.CreateEntityWith(Position{}, Health{0});
    auto query = world.Query().All<Position, Health>().Build();
    Ecs::EntityCommandBuffer ecb(world);
    auto writer = ecb.AsParallelWriter();
    // The generator is captured by value and reseeded at each batch: every task has a copy of its own.
    query.ParallelForEach<Position>(
        [seed, current = -1, random = Ecs::Random()](int batch, Entity, Position& p) mutable {
            if (batch != current) {
                current = batch;
                // The numbers depend on the seed and the batch alone. A generator running on
                // across batches would make results depend on which batches a task happened to
                // get.
                random = Ecs::Random::ForBatch(seed, batch);
            }
            p.Value.x += random.NextFloat(-1.0f, 1.0f);
            p.Value.y += random.NextFloat(-1.0f, 1.0f);
        });
    // A const callback records through its copy of the writer.
    query.ParallelForEach<const Position>([seed, writer](int batch, Entity e, const Position& p) {
        // The batch serves as the key that orders playback. Mixing in the seed ties the health to
        // it as well: x = 0.25 with seed 7 gives 250 ^ 7 = 253.
        writer.SetComponent(batch, e, Health{int(p.Value.x * 1000.0f) ^ int(seed)});
    });
    // Must come after the parallel pass and before the read below; until then the recorded healths
    // are not in the world and all read 0.
    ecb.Playback();
    std::vector<float> out;
    query.ForEach<const Position, const Health>([&](const Position& p, const Health& h) {
        out.push_back(p.Value.x);
        out.push_back(p.Value.y);
        out.push_back(float(h.Hp));
    });
    return out;
}

}  // namespace

TEST(EcsQuery, AParallelUpdateReplaysIdenticallyFromTheSameSeed) {
    const auto first = RandomWalk(7);
    // Repeated because the scheduler may split the work differently each time; a dependence on
    // threads could slip through a single comparison.
    for (int run = 0; run < 3; ++run) ASSERT_EQ(RandomWalk(7), first) << "run " << run;
    EXPECT_NE(RandomWalk(8), first);
    // Neighbouring batches draw unrelated numbers, not shifted copies of one sequence.
    Ecs::Random a = Ecs::Random::ForBatch(7, 0), b = Ecs::Random::ForBatch(7, 1);
    // Copied before b draws, so b2 still yields b's first number. It is compared with a's second,
    // which would be equal if batch 1 were batch 0 shifted by one step.
    Ecs::Random b2 = b;
    EXPECT_NE(a.NextUInt(), b.NextUInt());
    EXPECT_NE(a.NextUInt(), b2.NextUInt());
}

TEST(EcsQuery, ParallelJobsRunCopiesOfTheCallback) {
    // A callback with state of its own: the caller's object is never written by the workers.
    struct Counting {
        int Calls = 0;
        // Changes its own member without synchronisation, which is sound only while no two tasks
        // share one object.
        void operator()(Health& h) { h.Hp = ++Calls; }
    };
    Ecs::World world;
    for (int i = 0; i < 5000; ++i) world.CreateEntityWith(Health{0});
    auto query = world.Query().All<Health>().Build();
    Counting counting;
    // Passed as a named object, not a temporary, so its counter can be inspected after the run.
    query.ParallelForEach<Health>(counting);
    EXPECT_EQ(counting.Calls, 0);
    int lowest = 1 << 30;
    query.ForEach<const Health>([&](const Health& h) { lowest = std::min(lowest, h.Hp); });
    EXPECT_EQ(lowest, 1);  // every task counted from its own fresh copy
}

TEST(EcsQuery, BatchesSplitChunksEveryBatchRowsTheSameOnEveryPath) {
    // One chunk of 150 rows (batches 0-2, the last one short), a skipped archetype of 70 rows (3-4: the
    // iteration needs Position), then 130 rows (5-7).
    Ecs::World world;
    std::vector<int> expected;
    for (int i = 0; i < 150; ++i) world.CreateEntityWith(Health{i}, Position{});
    // These rows match the query but lack the Position that the iterations ask for. They still use
    // up batches 3 and 4; a callback reaching one would index past the 280 results, since their
    // Health starts at 1000.
    for (int i = 0; i < 70; ++i) world.CreateEntityWith(Health{1000 + i});
    for (int i = 0; i < 130; ++i) world.CreateEntityWith(Health{150 + i}, Position{}, Frozen{});
    // Rows 0 to 63 are batch 0, 64 to 127 batch 1, and 128 to 149 batch 2. A new chunk starts a
    // new batch, so the second group begins at 5 instead of filling up the short one.
    for (int i = 0; i < 150; ++i) expected.push_back(i / 64);
    for (int i = 0; i < 130; ++i) expected.push_back(5 + i / 64);
    auto query = world.Query().All<Health>().Build();

    // The -1 stays in place for a row that is never visited, and no batch number equals it.
    std::vector<int> onMain(280, -1), inJobs(280, -1);
    std::vector<std::atomic<int>> visits(280);
    query.ForEach<const Health, const Position>(
        [&](int batch, Entity, const Health& h, const Position&) { onMain[size_t(h.Hp)] = batch; });
    query.ParallelForEach<const Health, const Position>(
        [&](int batch, Entity, const Health& h, const Position&) { inJobs[size_t(h.Hp)] = batch; });
    // This callback takes no batch number; the counters check that this form also reaches each of
    // the 280 rows exactly once.
    query.ParallelForEach<const Health, Position>(
        [&](const Health& h, Position&) { ++visits[size_t(h.Hp)]; });
    EXPECT_EQ(onMain, expected);
    EXPECT_EQ(inJobs, expected);
    for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i].load(), 1) << i;
}
