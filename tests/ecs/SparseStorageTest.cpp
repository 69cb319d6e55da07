/*
 * Checks that a component kept in sparse storage behaves like one kept in archetypes, although it
 * does not decide which archetype an entity belongs to. The first test drives both storages
 * through the same random operations and compares what they report as text. The rest use known
 * worlds to check row filtering, copying, command buffers, lookups and the ban on structural
 * changes during iteration. Those run on a fixture that owns the world and collects its error
 * messages, so a test can tell a reported failure from a thrown one.
 */
#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;
using Ecs::Entity;

namespace {

// The same component in archetype storage and in sparse storage.
struct Mark {
    int Value = 0;
};
// Needs the same field name as Mark, because Observe is compiled for both and reads Value.
struct SparseMark {
    // This constant is the only difference from Mark, and Ecs::IsSparse depends on it.
    static constexpr bool SPARSE_STORAGE = true;
    int Value = 0;
};
// The sparse counterpart of Frozen in the comparison: a tag without data.
struct SparseFlag {
    static constexpr bool SPARSE_STORAGE = true;
};
// A sparse component pointing at another entity.
struct SparseLink {
    static constexpr bool SPARSE_STORAGE = true;
    Entity Who;
    // Names the fields that hold entities, so that instantiating can point them at the copies and
    // command buffer playback can replace handles of entities it has yet to make.
    static auto EntityFields() { return Ecs::Fields(&SparseLink::Who); }
};

// The second term checks that const and reference are stripped before the type is judged.
static_assert(Ecs::IsSparse<SparseMark> && Ecs::IsSparse<const SparseFlag&> && !Ecs::IsSparse<Mark>);

// The version is part of the text, so two entities that used the same index one after the other
// stay distinct.
std::string Text(Entity e) {
    return std::to_string(e.Index) + "." + std::to_string(e.Version);
}

// Runs one random sequence of operations (direct, through a command buffer, enabling and disabling,
// instantiating, destroying) with mark type M and flag type F, and writes down everything the world shows:
// per entity what the reads report, per query its entities with their values (sorted: the two storages
// order archetypes differently).
template <typename M, typename F>
std::vector<std::string> Observe(uint32_t seed) {
    Ecs::World world;
    int errors = 0;
    // Commands that fail during playback are reported here instead of thrown. Their number goes
    // into the result, so both storages must reject equally many.
    world.SetErrorSink([&](std::string_view) { ++errors; });
    Ecs::Random random{seed};
    std::vector<Entity> es;
    // Both runs draw the same random numbers as long as they take the same branches, so a
    // difference in behaviour soon makes the whole sequences drift apart.
    auto create = [&](int i) {
        switch (random.NextInt(0, 3)) {
            case 0:
                return world.CreateEntityWith(Health{i});
            case 1:
                return world.CreateEntityWith(Health{i}, M{i});
            default:
                return world.CreateEntityWith(Position{}, F{}, M{-i});
        }
    };
    for (int i = 0; i < 500; ++i) es.push_back(create(i));
    Ecs::EntityCommandBuffer ecb(world);
    for (int step = 0; step < 4000; ++step) {
        // Destroyed entities stay in the list on purpose, so operations also meet dead handles.
        const Entity e = es[size_t(random.NextInt(0, int(es.size())))];
        // Guards the direct adds and Instantiate, because adding to a dead entity throws. Removing
        // and destroying go unguarded: on a dead handle they have to do nothing.
        const bool alive = world.Exists(e);
        switch (random.NextInt(0, 13)) {
            case 0:
                if (alive) world.AddComponent(e, M{step});
                break;
            case 1:
                world.RemoveComponent<M>(e);
                break;
            case 2:
                // A disabled component still counts as present here, so it can be set. Without the
                // component, or on a dead entity, the direct call throws.
                if (world.HasComponent<M>(e))
                    world.SetComponent(e, M{step});
                else
                    EXPECT_THROW(world.SetComponent(e, M{step}), std::logic_error);
                break;
            case 3:
                if (alive) world.AddComponent<F>(e);
                break;
            case 4:
                world.RemoveComponent<F>(e);
                break;
            case 5:
                if (world.HasComponent<M>(e)) world.SetEnabled<M>(e, random.NextInt(0, 2) == 0);
                break;
            case 6:
                world.DestroyEntity(e);
                break;
            case 7:
                if (alive) es.push_back(world.Instantiate(e));
                break;
            case 8:
                // Recorded without looking at alive, since what counts is the state at playback,
                // when the entity may have died or changed.
                ecb.AddComponent(e, M{step});
                break;
            case 9:
                ecb.RemoveComponent<M>(e);
                break;
            case 10:
                ecb.SetComponent(e, M{step});
                break;
            case 11: {
                // This handle has meaning only inside the buffer, so it is not added to es. The
                // real entity is picked up by its Health after the last playback.
                const Entity made = ecb.CreateEntity();
                ecb.AddComponent(made, Health{step});
                ecb.AddComponent(made, M{step});
                break;
            }
            default:
                es.push_back(create(step));
        }
        // Playing back every 97 steps leaves time for direct changes to come between recording and
        // playback. The last multiple is 3977, so the call after the loop plays what steps 3978 to
        // 3999 recorded.
        if (step % 97 == 0) ecb.Playback();
    }
    ecb.Playback();
    // With the entities the buffer made, each once, in an order both storages share.
    const auto healthy = world.Query().All<Health>().Build().ToEntityArray();
    es.insert(es.end(), healthy.begin(), healthy.end());
    std::sort(es.begin(), es.end());
    es.erase(std::unique(es.begin(), es.end()), es.end());

    std::vector<std::string> seen{"errors " + std::to_string(errors)};
    const auto lookup = world.Lookup<M>();
    for (const Entity e : es) {
        // Starting from -7 instead of the default 0 shows in the text whether a failed read writes
        // its argument.
        M got{-7}, looked{-7};
        const bool tried = world.TryGetComponent(e, got);
        const bool found = lookup.TryGet(e, looked);
        seen.push_back(Text(e) + " exists " + std::to_string(world.Exists(e)) + " has " +
                       std::to_string(world.HasComponent<M>(e)) + " enabled " +
                       std::to_string(world.IsEnabled<M>(e)) + " get " + std::to_string(tried) + " " +
                       std::to_string(got.Value) + " lookup " + std::to_string(lookup.Has(e)) +
                       std::to_string(found) + " " + std::to_string(looked.Value) + " flag " +
                       std::to_string(world.HasComponent<F>(e)));
    }
    struct Case {
        const char* Name;
        Ecs::Query Query;
        // Decides whether the values can be read too: a snapshot of M throws unless the query
        // requires M.
        bool HasMark;  // M is among its All types
    };
    const Case cases[] = {
        {"all health mark", world.Query().All<Health, M>().Build(), true},
        {"health without mark", world.Query().All<Health>().template None<M>().Build(), false},
        {"mark without flag", world.Query().All<M>().template None<F>().Build(), true},
        {"mark or flag", world.Query().Any<M, F>().Build(), false},
        {"position or mark", world.Query().Any<Position, M>().Build(), false},
        {"health and flag or boss", world.Query().All<Health>().template Any<F, Boss>().Build(), false},
        {"flag without health", world.Query().All<F>().template None<Health>().Build(), false},
    };
    for (const Case& c : cases) {
        const auto entities = c.Query.ToEntityArray();
        std::vector<std::string> rows;
        if (c.HasMark) {
            const auto values = c.Query.template ToComponentArray<M>();
            EXPECT_EQ(values.size(), entities.size()) << c.Name;
            // Bounded by both sizes because the check above reports a mismatch without stopping
            // the test.
            for (size_t i = 0; i < entities.size() && i < values.size(); ++i)
                rows.push_back(Text(entities[i]) + "=" + std::to_string(values[i].Value));
            std::vector<std::string> visited;
            c.Query.template ForEach<const M>(
                [&](Entity e, const M& m) { visited.push_back(Text(e) + "=" + std::to_string(m.Value)); });
            // Compared before the rows are sorted, so the order of ForEach and of the snapshots
            // has to agree within one storage.
            EXPECT_EQ(visited, rows) << c.Name << ": ForEach and the snapshots disagree";
        } else {
            for (const Entity e : entities) rows.push_back(Text(e));
        }
        int matching = 0;
        // es now holds all entities the run made, once each and dead ones included. Asking about
        // them one by one must therefore give the same number as the query's own count.
        for (const Entity e : es) matching += c.Query.Matches(e) ? 1 : 0;
        EXPECT_EQ(matching, c.Query.Count()) << c.Name;
        EXPECT_EQ(size_t(c.Query.Count()), entities.size()) << c.Name;
        std::sort(rows.begin(), rows.end());
        seen.push_back(std::string(c.Name) + ":");
        seen.insert(seen.end(), rows.begin(), rows.end());
    }
    return seen;
}

// Gives each test a fresh world and the messages reported to it.
struct Fixture : ::testing::Test {
    Ecs::World World;
    std::vector<std::string> Errors;
    Fixture() {
        // The message comes as a view, so it is copied into a string that can be read after the
        // call. The sink refers to this fixture, which also owns the world.
        World.SetErrorSink([this](std::string_view m) { Errors.emplace_back(m); });
    }
};

}  // namespace

using EcsSparse = Fixture;

TEST(EcsSparseStorage, GivesTheSameResultsAsArchetypeStorage) {
    // Several seeds, because one sequence may miss a rare order of operations.
    for (uint32_t seed : {3u, 11u, 2024u}) {
        const auto archetype = Observe<Mark, Frozen>(seed);
        const auto sparse = Observe<SparseMark, SparseFlag>(seed);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // the first.
        ASSERT_EQ(archetype.size(), sparse.size()) << "seed " << seed;
        for (size_t i = 0; i < archetype.size(); ++i) ASSERT_EQ(archetype[i], sparse[i]) << "seed " << seed;
    }
}

TEST_F(EcsSparse, SparseTypesOnlyFilterRowsKeepingOrderAndBatchNumbers) {
    // Several archetypes and chunks, sparse types on some of their rows.
    std::vector<Entity> es;
    for (int i = 0; i < 5000; ++i) {
        Entity e =
            i % 4 == 0 ? World.CreateEntityWith(Health{i}, Position{}) : World.CreateEntityWith(Health{i});
        // Entity 15 gets both sparse types and entity 3 only the mark. Neither changes the
        // archetype, which depends just on whether i divides by 4.
        if (i % 3 == 0) World.AddComponent(e, SparseMark{i});
        if (i % 5 == 0) World.AddComponent<SparseFlag>(e);
        es.push_back(e);
    }
    // Takes the mark from entities such as 0, 21 and 42, leaving gaps among the marked ones. For
    // others, such as 7, there is nothing to remove.
    for (size_t i = 0; i < es.size(); i += 7) World.RemoveComponent<SparseMark>(es[i]);

    using Row = std::pair<int, Entity>;  // batch, entity
    std::vector<Row> all;
    auto healthy = World.Query().All<Health>().Build();
    healthy.ForEach([&](int batch, Entity e) { all.emplace_back(batch, e); });
    auto mark = [&](Entity e) { return World.HasComponent<SparseMark>(e); };
    auto flag = [&](Entity e) { return World.HasComponent<SparseFlag>(e); };

    // Each query against the one of the same archetypes without its sparse types: the rows it keeps.
    struct Case {
        const char* Name;
        Ecs::Query Query;
        // Must match exactly the archetypes that Query walks, because batches are counted over
        // those. A base with more or fewer archetypes would shift the numbers.
        Ecs::Query Base;
        std::function<bool(Entity)> Keeps;
    };
    // An Any group with a sparse member cannot rule out an archetype, since any of its rows may
    // have that member; so the case with Position still walks all healthy rows. The last case
    // requires no archetype type, so its base keeps only the None<Position> part.
    const Case cases[] = {
        {"all", World.Query().All<Health, SparseMark>().Build(), healthy, mark},
        {"none", World.Query().All<Health>().None<SparseFlag>().Build(), healthy,
         [&](Entity e) { return !flag(e); }},
        {"any", World.Query().All<Health>().Any<SparseMark, SparseFlag>().Build(), healthy,
         [&](Entity e) { return mark(e) || flag(e); }},
        {"any with an archetype type", World.Query().All<Health>().Any<Position, SparseFlag>().Build(),
         healthy, [&](Entity e) { return World.HasComponent<Position>(e) || flag(e); }},
        {"all and none", World.Query().All<SparseMark>().None<SparseFlag, Position>().Build(),
         World.Query().None<Position>().Build(), [&](Entity e) { return mark(e) && !flag(e); }},
    };
    for (const Case& c : cases) {
        std::vector<Row> expected;
        c.Base.ForEach([&](int batch, Entity e) {
            // A kept row retains the batch it has without the filter. If only row 70 of a chunk
            // passes, it is still in that chunk's second batch and not moved up to the first.
            if (c.Keeps(e)) expected.emplace_back(batch, e);
        });
        std::vector<Row> got;
        c.Query.ForEach<const Health>(
            [&](int batch, Entity e, const Health&) { got.emplace_back(batch, e); });
        EXPECT_EQ(got, expected) << c.Name;
        const auto entities = c.Query.ToEntityArray();
        ASSERT_EQ(entities.size(), expected.size()) << c.Name;
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(entities[i], expected[i].second) << c.Name;
        EXPECT_EQ(c.Query.Count(), int(expected.size())) << c.Name;
        // Makes sure the comparisons above were not between two empty lists.
        EXPECT_FALSE(c.Query.IsEmpty()) << c.Name;

        // The vector is shared by the workers, so each append needs the lock.
        std::mutex mutex;
        std::vector<Row> parallel;
        c.Query.ParallelForEach<const Health>([&](int batch, Entity e, const Health&) {
            std::lock_guard lock(mutex);
            parallel.emplace_back(batch, e);
        });
        // Tasks append in any order, so both lists are sorted by batch and then by index. The
        // index is enough to tell rows apart because no entity is destroyed in this test.
        std::sort(parallel.begin(), parallel.end(), [&](const Row& a, const Row& b) {
            return std::tie(a.first, a.second.Index) < std::tie(b.first, b.second.Index);
        });
        auto sorted = expected;
        std::sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) {
            return std::tie(a.first, a.second.Index) < std::tie(b.first, b.second.Index);
        });
        EXPECT_EQ(parallel, sorted) << c.Name;
    }

    // A sparse type handed over skips the rows without it, in the same order and batches, and writes through.
    std::vector<Row> expected;
    for (const Row& r : all)
        if (mark(r.second)) expected.push_back(r);
    std::vector<Row> got;
    // The query itself does not require SparseMark; asking for it in the callback does the
    // filtering.
    healthy.ForEach<const Health, SparseMark>([&](int batch, Entity e, const Health& h, SparseMark& m) {
        EXPECT_EQ(m.Value, h.Hp);
        // The value is changed in each pass to prove that writes reach the storage: entity 3 goes
        // from 3 to -3 here and to 4 in the parallel pass, which expects to find the -3.
        m.Value = -h.Hp;
        got.emplace_back(batch, e);
    });
    EXPECT_EQ(got, expected);
    std::mutex mutex;
    std::vector<Row> parallel;
    healthy.ParallelForEach<SparseMark, const Health>(
        [&](int batch, Entity e, SparseMark& m, const Health& h) {
            EXPECT_EQ(m.Value, -h.Hp);
            m.Value = h.Hp + 1;
            std::lock_guard lock(mutex);
            parallel.emplace_back(batch, e);
        });
    // Only the number is compared, since the order of appends is left to the scheduler; the values
    // are checked through the snapshots below.
    EXPECT_EQ(parallel.size(), expected.size());
    const auto marks = World.Query().All<SparseMark>().Build();
    const auto values = marks.ToComponentArray<SparseMark>();
    const auto owners = marks.ToEntityArray();
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < owners.size(); ++i) {
        // The snapshots of a query made only of the sparse type follow the same row order as the
        // iteration over all healthy entities.
        ASSERT_EQ(owners[i], expected[i].second);
        ASSERT_EQ(values[i].Value, World.GetComponent<Health>(owners[i]).Hp + 1);
    }
    // A sparse tag handed over.
    int flagged = 0;
    healthy.ForEach<const SparseFlag>([&](const SparseFlag&) { ++flagged; });
    EXPECT_EQ(flagged, World.Query().All<SparseFlag>().Build().Count());
}

TEST_F(EcsSparse, InstantiateCopiesAndDestroyDropsSparseComponents) {
    Entity root = World.CreateEntityWith(Health{1}, SparseMark{5});
    Entity child = World.CreateEntityWith(Health{2});
    World.AddComponent<SparseFlag>(child);
    World.AddComponent(root, SparseLink{child});
    // Makes root and child one group. From here on queries pass over both, though direct reads of
    // root still work.
    World.MakeTemplate(root, std::vector<Entity>{child});
    auto marks = World.Query().All<SparseMark>().Build();
    EXPECT_TRUE(marks.IsEmpty());  // templates stay hidden

    Entity copy = World.Instantiate(root);
    Entity copiedChild = World.GetComponent<SparseLink>(copy).Who;
    EXPECT_NE(copiedChild, child);  // remapped into the copy's group
    EXPECT_EQ(World.GetComponent<Health>(copiedChild).Hp, 2);
    // The child was copied with its sparse tag, though only root was named in the call.
    EXPECT_TRUE(World.HasComponent<SparseFlag>(copiedChild));
    EXPECT_EQ(World.GetComponent<SparseMark>(copy).Value, 5);
    EXPECT_EQ(World.GetComponent<SparseLink>(root).Who, child);  // the template keeps its own
    EXPECT_EQ(marks.ToEntityArray(), Ecs::AlignedArray<Entity>{copy});

    // Destroying drops them, and an index used again never sees the old entity's values.
    World.DestroyEntity(copy);
    EXPECT_TRUE(marks.IsEmpty());
    // Destroying copy took its child along, and a dead handle reports no components.
    EXPECT_FALSE(World.HasComponent<SparseFlag>(copiedChild));
    // Two entities are made because two indices were freed. The check after the loop confirms that
    // the first of them really took one, without which the loop would prove little.
    Entity reused = World.CreateEntityWith(Health{3});
    Entity reusedToo = World.CreateEntityWith(Health{4});
    const auto lookup = World.Lookup<SparseMark>();
    // The dead handles and the new entities may share indices, so this covers both an old handle
    // finding leftovers and a new entity inheriting them.
    for (Entity e : {copy, copiedChild, reused, reusedToo}) {
        EXPECT_FALSE(World.HasComponent<SparseMark>(e));
        EXPECT_FALSE(World.HasComponent<SparseFlag>(e));
        EXPECT_FALSE(lookup.Has(e));
        EXPECT_FALSE(World.Lookup<SparseFlag>().Has(e));
        // The 9 must be overwritten: a failed TryGet leaves the default value instead of what the
        // caller had.
        SparseMark m{9};
        EXPECT_FALSE(lookup.TryGet(e, m));
        EXPECT_EQ(m.Value, 0);
        EXPECT_THROW(World.GetComponent<SparseMark>(e), std::logic_error);
        EXPECT_THROW(lookup[e], std::out_of_range);
    }
    EXPECT_TRUE(reused.Index == copy.Index || reused.Index == copiedChild.Index);
    // A None filter must accept the new entity, so the old marks may not linger in what queries
    // test either.
    EXPECT_TRUE((World.Query().All<Health>().None<SparseFlag, SparseMark>().Build().Matches(reused)));
}

TEST_F(EcsSparse, CommandBuffersPlayAddsRemovesAndSetsInOrder) {
    Entity e = World.CreateEntityWith(Health{1});
    Ecs::EntityCommandBuffer ecb(World);
    ecb.AddComponent(e, SparseMark{1});
    // Works only if the add before it has been played, and the remove and second add follow in
    // turn: 1, 2, none, 3. The flag is added and removed again, so it must be absent at the end.
    ecb.SetComponent(e, SparseMark{2});
    ecb.RemoveComponent<SparseMark>(e);
    ecb.AddComponent(e, SparseMark{3});
    ecb.AddComponent<SparseFlag>(e);
    ecb.RemoveComponent<SparseFlag>(e);
    // Made with its components in one step, one of them pointing at an entity the buffer makes later.
    Entity made = ecb.CreateEntity();
    ecb.AddComponent(made, Health{7});
    ecb.AddComponent(made, SparseMark{4});
    Entity later = ecb.CreateEntity();
    // The link stores a handle that stands for an entity not made yet; playback has to swap it for
    // the real one, which is followed through the link below.
    ecb.AddComponent(made, SparseLink{later});
    ecb.AddComponent<SparseFlag>(later);
    // This entity is real and made at once, while the command waits. Playback finds no mark to
    // set, reports it and carries on.
    ecb.SetComponent(World.CreateEntity(), SparseMark{5});  // has none: reported
    ecb.Playback();

    EXPECT_EQ(World.GetComponent<SparseMark>(e).Value, 3);
    EXPECT_FALSE(World.HasComponent<SparseFlag>(e));
    // Only the entity made by the buffer has a link, so this finds it without knowing its real
    // handle.
    auto made7 = World.Query().All<Health, SparseLink>().Build().ToEntityArray();
    ASSERT_EQ(made7.size(), 1u);
    EXPECT_EQ(World.GetComponent<Health>(made7[0]).Hp, 7);
    EXPECT_EQ(World.GetComponent<SparseMark>(made7[0]).Value, 4);
    Entity real = World.GetComponent<SparseLink>(made7[0]).Who;
    EXPECT_TRUE(World.Exists(real));
    EXPECT_TRUE(World.HasComponent<SparseFlag>(real));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("SetComponent"), std::string::npos);

    // The parallel writer: per key add, set, and for odd values remove, played back in key order.
    std::vector<Entity> es;
    // Position keeps the earlier entities out of the query below, and Health equals the index in
    // es.
    for (int i = 0; i < 3000; ++i) es.push_back(World.CreateEntityWith(Position{}, Health{i}));
    auto writer = ecb.AsParallelWriter();
    World.Query().All<Health, Position>().Build().ParallelForEach<const Health>(
        [writer](int batch, Entity self, const Health& h) {
            // All commands for one entity use the same key, so they play in the order written.
            // Entity 4 ends with 1004, while entity 5 is set to 1005 and then loses the mark.
            writer.AddComponent(batch, self, SparseMark{h.Hp});
            writer.SetComponent(batch, self, SparseMark{h.Hp + 1000});
            if (h.Hp % 2) writer.RemoveComponent<SparseMark>(batch, self);
            writer.AddComponent<SparseFlag>(batch, self);
        });
    ecb.Playback();
    for (int i = 0; i < 3000; ++i) {
        SparseMark m;
        ASSERT_EQ(World.TryGetComponent(es[size_t(i)], m), i % 2 == 0);
        if (i % 2 == 0) {
            ASSERT_EQ(m.Value, i + 1000);
        }
        ASSERT_TRUE(World.HasComponent<SparseFlag>(es[size_t(i)]));
    }
    // Still the one message from before: each set found the mark its own add had just made.
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(EcsSparse, LookupsReadSparseComponentsFromParallelJobs) {
    std::vector<Entity> es;
    const int count = 4000;
    for (int i = 0; i < count; ++i) es.push_back(World.CreateEntityWith(Health{i}));
    for (int i = 0; i < count; i += 3) World.AddComponent(es[size_t(i)], SparseMark{i * 10});
    // Entity 0 had a mark from the loop above, so it tests disabled and not absent.
    World.SetEnabled<SparseMark>(es[0], false);  // disabled: the lookup does not see it
    const auto marks = World.Lookup<SparseMark>();
    // Each job writes only its own Health and reads the marks of others, which no job changes, so
    // no locking is needed. The list of entities is only read as well.
    World.Query().All<Health>().Build().ParallelForEach<Health>([marks, &es](Health& h) {
        // Jumps far from the current row: entity 0 looks at 3 and entity 1 at 10.
        const Entity partner = es[size_t((h.Hp * 7 + 3) % 4000)];
        SparseMark m;
        const bool has = marks.Has(partner);
        // Has, TryGet and indexing must tell the same story. A disagreement stores -2, which no
        // expected value equals, so the check on the main thread fails.
        if (has != marks.TryGet(partner, m) || (has && marks[partner].Value != m.Value)) {
            h.Hp = -2;
            return;
        }
        h.Hp = has ? m.Value : -1;
    });
    for (int i = 0; i < count; ++i) {
        const int partner = (i * 7 + 3) % count;
        // Entity 0 finds partner 3 and expects 30; entity 1 finds partner 10, which has no mark,
        // and expects -1. Entity 571 lands on partner 0 (571 * 7 + 3 = 4000), whose mark is
        // disabled, so it expects -1 too.
        const int expected = partner % 3 == 0 && partner != 0 ? partner * 10 : -1;
        ASSERT_EQ(World.GetComponent<Health>(es[size_t(i)]).Hp, expected) << i;
    }
    // The disabled one keeps its value and comes back.
    EXPECT_TRUE(World.HasComponent<SparseMark>(es[0]));
    EXPECT_FALSE(World.IsEnabled<SparseMark>(es[0]));
    World.SetEnabled<SparseMark>(es[0], true);
    // The lookup was taken while the mark was disabled, so it must read the current state and not
    // one remembered from then.
    EXPECT_EQ(marks[es[0]].Value, 0);
    EXPECT_TRUE(World.IsEnabled<SparseMark>(es[0]));
}

TEST_F(EcsSparse, StructuralChangesThrowWhileAQueryIterates) {
    Entity a = World.CreateEntityWith(Health{1}, SparseMark{1});
    // Has no mark, so the refusals below are checked both for an entity that has the component and
    // for one that lacks it.
    World.CreateEntityWith(Health{2});
    auto healthy = World.Query().All<Health>().Build();
    int visited = 0;
    healthy.ForEach<const Health>([&](Entity e, const Health&) {
        ++visited;
        EXPECT_THROW(World.AddComponent(e, SparseMark{3}), std::logic_error);
        // Refused even for the entity without a mark, where there would be nothing to remove.
        EXPECT_THROW(World.RemoveComponent<SparseMark>(e), std::logic_error);
        EXPECT_THROW(World.AddComponent<SparseFlag>(e), std::logic_error);
        EXPECT_THROW(World.AddRaw(e, Ecs::TypeOf<SparseMark>(), nullptr), std::logic_error);
        EXPECT_THROW(World.RemoveRaw(e, Ecs::TypeOf<SparseMark>()), std::logic_error);
        // Switching a component on or off counts as a structural change here, because it alters
        // which rows a query finds.
        EXPECT_THROW(World.SetEnabled<SparseMark>(e, false), std::logic_error);
        // Needs the check because setting a missing component throws on its own account.
        if (World.HasComponent<SparseMark>(e)) World.SetComponent(e, SparseMark{9});  // values may change
    });
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(World.GetComponent<SparseMark>(a).Value, 9);
    // The refused adds must have left nothing behind on the second entity.
    EXPECT_EQ(World.Query().All<SparseMark>().Build().Count(), 1);

    // Chunk iteration cannot filter rows, snapshots need the type required, dead entities take no adds.
    auto marked = World.Query().All<Health, SparseMark>().Build();
    EXPECT_THROW(marked.ForEachChunk([](Ecs::ChunkView&) {}), std::logic_error);
    EXPECT_THROW(marked.ParallelForEachChunk([](Ecs::ChunkView&) {}), std::logic_error);
    // healthy does not require the mark, so some of its rows have no value to put in the array.
    EXPECT_THROW(healthy.ToComponentArray<SparseMark>(), std::logic_error);
    // From here a is a dead handle: adding and setting throw, while removing is accepted and does
    // nothing.
    World.DestroyEntity(a);
    EXPECT_THROW(World.AddComponent(a, SparseMark{}), std::logic_error);
    World.RemoveComponent<SparseMark>(a);  // nothing
    EXPECT_THROW(World.SetComponent(a, SparseMark{}), std::logic_error);
}
