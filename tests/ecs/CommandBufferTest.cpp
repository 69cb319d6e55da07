#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;
using Ecs::Entity;

namespace {

struct Fixture : ::testing::Test {
    Ecs::World World;
    std::vector<std::string> Errors;
    Fixture() {
        World.SetErrorSink([this](std::string_view m) { Errors.emplace_back(m); });
    }
};

// A log of playback order: each element records who wrote last.
struct Order {
    static constexpr int BUFFER_CAPACITY = 8;
    int Key = 0;
    int Step = 0;
};

}  // namespace

using EcsCommandBuffer = Fixture;

TEST_F(EcsCommandBuffer, PlaysBackInRecordingOrder) {
    Entity e = World.CreateEntity();
    Ecs::EntityCommandBuffer ecb(World);
    ecb.AddComponent(e, Health{1});
    ecb.SetComponent(e, Health{2});
    ecb.RemoveComponent<Health>(e);
    ecb.AddComponent(e, Health{3});
    ecb.AddComponent(e, Health{4});               // already has it at this point: sets it
    EXPECT_FALSE(World.HasComponent<Health>(e));  // nothing happens before playback
    EXPECT_EQ(ecb.CommandCount(), 5u);
    ecb.Playback();
    EXPECT_EQ(World.GetComponent<Health>(e).Hp, 4);
    EXPECT_TRUE(ecb.IsEmpty());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EcsCommandBuffer, NoOpCases) {
    Entity alive = World.CreateEntityWith(Health{1});
    Entity dead = World.CreateEntity();
    World.DestroyEntity(dead);
    Ecs::EntityCommandBuffer ecb(World);
    ecb.RemoveComponent<Velocity>(alive);  // missing: nothing
    ecb.RemoveComponent<Hit>(alive);       // missing buffer: nothing
    ecb.DestroyEntity(dead);               // dead: nothing
    ecb.RemoveComponent<Health>(dead);     // dead: nothing
    Entity twice = World.CreateEntity();
    ecb.DestroyEntity(twice);
    ecb.DestroyEntity(twice);  // second one finds it dead
    ecb.Playback();
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(World.GetComponent<Health>(alive).Hp, 1);
    EXPECT_FALSE(World.Exists(twice));
    EXPECT_EQ(World.EntityCount(), 1u);
}

TEST_F(EcsCommandBuffer, CommandsThatCannotPlayAreReportedAndTheRestStillPlays) {
    Entity alive = World.CreateEntity();
    Entity dead = World.CreateEntity();
    World.DestroyEntity(dead);
    Ecs::EntityCommandBuffer ecb(World);
    ecb.SetComponent(alive, Health{1});  // lacks it
    ecb.AddComponent(dead, Health{1});   // gone
    ecb.SetBuffer<Note>(alive);          // lacks the buffer
    ecb.AppendToBuffer(alive, Note{1});  // lacks the buffer
    ecb.AddComponent(alive, Velocity{{1, 2, 3}});
    ecb.Playback();
    ASSERT_EQ(Errors.size(), 4u);
    EXPECT_NE(Errors[0].find("SetComponent<EcsTest::Health>"), std::string::npos) << Errors[0];
    EXPECT_NE(Errors[1].find("does not exist"), std::string::npos) << Errors[1];
    EXPECT_EQ(World.GetComponent<Velocity>(alive).Value, Ecs::float3(1, 2, 3));
}

TEST_F(EcsCommandBuffer, PlaceholdersAreRemappedAlsoInsideComponentValuesAndBuffers) {
    Entity outside = World.CreateEntity();
    Ecs::EntityCommandBuffer ecb(World);
    Entity creature = ecb.CreateEntity();
    EXPECT_TRUE(creature.IsPlaceholder());
    EXPECT_FALSE(World.Exists(creature));
    ecb.AddComponent(creature, Target{{1, 0, 0}, creature, outside});  // points at itself
    Entity aura = ecb.CreateEntity();
    ecb.AddComponent(aura, Ecs::Parent{creature});
    auto hits = ecb.AddBuffer<Hit>(creature);
    hits.Add({aura, 1});
    hits.Add({outside, 2});
    hits.Add({creature, 3});  // spills to the heap
    ecb.AppendToBuffer(creature, Hit{aura, 4});
    ecb.Playback();

    auto all = World.Query().All<Target>().Build().ToEntityArray();
    ASSERT_EQ(all.size(), 1u);
    Entity real = all[0];
    EXPECT_FALSE(real.IsPlaceholder());
    EXPECT_EQ(World.GetComponent<Target>(real).Who, real);
    EXPECT_EQ(World.GetComponent<Target>(real).Other, outside);
    auto realAura = World.Query().All<Ecs::Parent>().Build().ToEntityArray();
    ASSERT_EQ(realAura.size(), 1u);
    EXPECT_EQ(World.GetComponent<Ecs::Parent>(realAura[0]).Value, real);
    auto realHits = World.GetBuffer<Hit>(real);
    ASSERT_EQ(realHits.Length(), 4);
    EXPECT_EQ(realHits[0].Victim, realAura[0]);
    EXPECT_EQ(realHits[1].Victim, outside);
    EXPECT_EQ(realHits[2].Victim, real);
    EXPECT_EQ(realHits[3].Victim, realAura[0]);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EcsCommandBuffer, APlaceholderCreatedLaterInTheBufferIsRemappedToo) {
    Ecs::EntityCommandBuffer ecb(World);
    Entity first = ecb.CreateEntity();
    Entity second = ecb.CreateEntity();
    // Recorded before second exists at playback: the value is patched once second is made.
    ecb.AddComponent(first, Target{{}, second, first});
    ecb.Playback();
    auto all = World.Query().All<Target>().Build().ToEntityArray();
    ASSERT_EQ(all.size(), 1u);
    Target t = World.GetComponent<Target>(all[0]);
    EXPECT_TRUE(World.Exists(t.Who));
    EXPECT_NE(t.Who, all[0]);
    EXPECT_EQ(t.Other, all[0]);
}

TEST_F(EcsCommandBuffer, APlaceholderOfAnotherBufferIsReportedNotMisread) {
    Ecs::EntityCommandBuffer first(World);
    Ecs::EntityCommandBuffer second(World);
    Entity mine = second.CreateEntity();
    Entity foreign = first.CreateEntity();  // same number in its own buffer
    second.AddComponent(foreign, Health{1});
    second.AddComponent(mine, Target{{}, foreign, mine});
    second.Playback();
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_NE(Errors[0].find("another command buffer"), std::string::npos) << Errors[0];
    auto targets = World.Query().All<Target>().Build().ToComponentArray<Target>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(targets[0].Who.IsNull());
    EXPECT_TRUE(World.Query().All<Health>().Build().IsEmpty());
}

TEST_F(EcsCommandBuffer, InstantiateThroughTheBuffer) {
    Entity root = World.CreateEntityWith(Health{9});
    Entity child = World.CreateEntityWith(Ecs::Parent{root});
    Entity children[] = {child};
    World.MakeTemplate(root, children);
    Ecs::EntityCommandBuffer ecb(World);
    Entity copy = ecb.Instantiate(root);
    ecb.AddComponent(copy, Velocity{{0, 1, 0}});
    ecb.SetComponent(copy, Health{10});
    Entity link = ecb.CreateEntity();
    ecb.AddComponent(link, Target{{}, copy, root});
    ecb.Playback();
    auto made = World.Query().All<Health>().Build().ToEntityArray();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(World.GetComponent<Health>(made[0]).Hp, 10);
    EXPECT_TRUE(World.HasComponent<Velocity>(made[0]));
    auto parents = World.Query().All<Ecs::Parent>().Build().ToComponentArray<Ecs::Parent>();
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0].Value, made[0]);
    auto targets = World.Query().All<Target>().Build().ToComponentArray<Target>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].Who, made[0]);
    EXPECT_EQ(targets[0].Other, root);

    // A dead template is reported and the commands on its placeholder are skipped.
    World.DestroyEntity(root);
    Entity none = ecb.Instantiate(root);
    ecb.AddComponent(none, Velocity{});
    ecb.Playback();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("Instantiate"), std::string::npos);
}

TEST_F(EcsCommandBuffer, SetBufferStartsFromWhatTheBufferHoldsAtThatPointOfPlayback) {
    Entity live = World.CreateEntity();
    auto liveNotes = World.AddBuffer<Note>(live);
    liveNotes.Add({1});
    liveNotes.Add({2});
    liveNotes.Add({3});

    Ecs::EntityCommandBuffer ecb(World);
    // A live buffer: starts with its current elements.
    auto first = ecb.SetBuffer<Note>(live);
    ASSERT_EQ(first.Length(), 3);
    first.Add({4});
    // A second replacement starts from the first one; the last recorded wins.
    auto second = ecb.SetBuffer<Note>(live);
    ASSERT_EQ(second.Length(), 4);
    second.RemoveAt(0);
    EXPECT_EQ(World.GetBuffer<Note>(live).Length(), 3);  // nothing changes before playback

    // A new entity: the buffer added in the same command buffer, then appends, then two replacements.
    Entity made = ecb.CreateEntity();
    ecb.AddBuffer<Note>(made).Add({10});
    ecb.AppendToBuffer(made, Note{11});
    auto grant1 = ecb.SetBuffer<Note>(made);
    ASSERT_EQ(grant1.Length(), 2);
    grant1.Add({12});
    auto grant2 = ecb.SetBuffer<Note>(made);
    ASSERT_EQ(grant2.Length(), 3);
    grant2.Add({13});
    ecb.Playback();

    auto values = [](Ecs::DynamicBuffer<Note> b) {
        std::vector<int> v;
        for (const Note& n : b) v.push_back(n.Value);
        return v;
    };
    EXPECT_EQ(values(World.GetBuffer<Note>(live)), (std::vector<int>{2, 3, 4}));
    auto madeAll = World.Query().All<Note>().Build().ToEntityArray();
    ASSERT_EQ(madeAll.size(), 2u);
    Entity real = madeAll[0] == live ? madeAll[1] : madeAll[0];
    EXPECT_EQ(values(World.GetBuffer<Note>(real)), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EcsCommandBuffer, ParallelWriterPlaysSortedByKeyAndStableWithinAKey) {
    const int keys = 400;
    std::vector<Entity> logs;
    for (int k = 0; k < keys; ++k) logs.push_back(World.CreateEntity());
    Entity shared = World.CreateEntity();
    World.AddBuffer<Order>(shared);

    Ecs::EntityCommandBuffer ecb(World);
    ecb.AddComponent(shared, Health{-1});  // main-thread command recorded before the job: plays first
    auto writer = ecb.AsParallelWriter();
    tbb::parallel_for(0, keys, [&](int key) {
        // Keys in reverse-ish order and several commands per key.
        int sortKey = keys - 1 - key;
        for (int step = 0; step < 3; ++step) writer.AppendToBuffer(sortKey, shared, Order{sortKey, step});
        Entity made = writer.CreateEntity(sortKey);
        writer.AddComponent(sortKey, made, Target{{}, made, logs[size_t(key)]});
        writer.AddComponent(sortKey, logs[size_t(key)], Health{sortKey});
        writer.SetComponent(sortKey, logs[size_t(key)], Health{sortKey + 1000});
        writer.SetComponent(sortKey, shared, Health{sortKey});
    });
    ecb.AppendToBuffer(shared, Order{-1, -1});  // recorded after the job: plays after its commands
    ecb.Playback();
    EXPECT_TRUE(Errors.empty());

    auto order = World.GetBuffer<Order>(shared);
    ASSERT_EQ(order.Length(), keys * 3 + 1);
    EXPECT_EQ(order[keys * 3].Key, -1);
    EXPECT_EQ(World.GetComponent<Health>(shared).Hp, keys - 1);  // the highest key wrote last
    order.Resize(keys * 3);
    for (int i = 0; i < order.Length(); ++i) {
        ASSERT_EQ(order[i].Key, i / 3);
        ASSERT_EQ(order[i].Step, i % 3);
    }
    for (int k = 0; k < keys; ++k)
        EXPECT_EQ(World.GetComponent<Health>(logs[size_t(k)]).Hp, keys - 1 - k + 1000);

    // Entities made by the job come out in key order, and their self links are real.
    auto targets = World.Query().All<Target>().Build();
    auto made = targets.ToEntityArray();
    auto values = targets.ToComponentArray<Target>();
    ASSERT_EQ(made.size(), size_t(keys));
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(values[i].Who, made[i]);
        EXPECT_EQ(World.GetComponent<Health>(values[i].Other).Hp, int(i) + 1000);
    }
}

TEST_F(EcsCommandBuffer, TwoParallelPassesWithTheSameKeysPlayInTheOrderTheyRan) {
    // A hit pass then a heal pass over the same creatures, both keyed by creature: every creature must end
    // with the second pass's value, whichever threads ran which pass.
    const int count = 2000;
    std::vector<Entity> creatures;
    for (int i = 0; i < count; ++i) creatures.push_back(World.CreateEntityWith(Health{0}));
    for (int round = 0; round < 10; ++round) {
        Ecs::EntityCommandBuffer ecb(World);
        auto writer = ecb.AsParallelWriter();
        tbb::parallel_for(0, count, [&](int i) {
            writer.SetComponent(i, creatures[size_t(i)], Health{1});
            writer.AppendToBuffer(i, creatures[size_t(i)], Note{1});
        });
        tbb::parallel_for(0, count, [&](int i) { writer.SetComponent(i, creatures[size_t(i)], Health{2}); });
        ecb.Playback();
        int wrong = 0;
        for (Entity e : creatures) wrong += World.GetComponent<Health>(e).Hp != 2;
        ASSERT_EQ(wrong, 0) << "round " << round;
    }
    // The appends had no buffer to go to: reported, and the rest still played.
    EXPECT_FALSE(Errors.empty());
}

TEST_F(EcsCommandBuffer, SetBufferOnANewInstanceStartsFromItsTemplatesBuffer) {
    Entity prefab = World.CreateEntity();
    auto notes = World.AddBuffer<Note>(prefab);
    notes.Add({1});
    notes.Add({2});
    World.MakeTemplate(prefab);

    Ecs::EntityCommandBuffer ecb(World);
    Entity made = ecb.Instantiate(prefab);
    ecb.AppendToBuffer(made, Note{3});
    auto replaced = ecb.SetBuffer<Note>(made);
    ASSERT_EQ(replaced.Length(), 3);
    replaced.Add({4});
    // A plain new entity has no buffer yet: its replacement starts empty.
    Entity bare = ecb.CreateEntity();
    EXPECT_EQ(ecb.SetBuffer<Note>(bare).Length(), 0);
    ecb.Playback();

    auto all = World.Query().All<Note>().Build().ToEntityArray();
    ASSERT_EQ(all.size(), 1u);
    std::vector<int> values;
    for (const Note& n : World.GetBuffer<Note>(all[0])) values.push_back(n.Value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(World.GetBuffer<Note>(prefab).Length(), 2);
    ASSERT_EQ(Errors.size(), 1u);  // the bare entity's replacement had no buffer to replace
}

TEST_F(EcsCommandBuffer, APlaceholderMadeLaterDoesNotOverwriteALaterWrite) {
    Entity e = World.CreateEntity();
    Entity chosen = World.CreateEntity();
    Ecs::EntityCommandBuffer ecb(World);
    auto writer = ecb.AsParallelWriter();
    Entity later = writer.CreateEntity(5);
    writer.AddComponent(1, e, Target{{}, later, Entity::Null()});  // plays before `later` exists
    ecb.SetComponent(e, Target{{}, chosen, Entity::Null()});       // and is then replaced
    ecb.Playback();
    EXPECT_EQ(World.GetComponent<Target>(e).Who, chosen);
    EXPECT_TRUE(Errors.empty());
}

namespace {

// A companion object whose copy throws something that is not a std::exception.
struct Unclonable {
    Unclonable() = default;
    Unclonable(const Unclonable&) { throw 42; }
    Unclonable& operator=(const Unclonable&) = default;
    virtual ~Unclonable() = default;
};

}  // namespace

TEST_F(EcsCommandBuffer, AnExceptionOfAnyTypeIsReportedAndPlaybackGoesOn) {
    Entity prefab = World.CreateEntity();
    World.AddComponentObject(prefab, std::make_shared<Unclonable>());
    World.MakeTemplate(prefab);
    Entity e = World.CreateEntity();
    Ecs::EntityCommandBuffer ecb(World);
    ecb.Instantiate(prefab);
    ecb.AddComponent(e, Health{5});
    ecb.Playback();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("Instantiate: unknown exception"), std::string::npos) << Errors[0];
    EXPECT_EQ(World.GetComponent<Health>(e).Hp, 5);

    // Not left marked as playing: the buffer records and plays again.
    ecb.SetComponent(e, Health{6});
    EXPECT_NO_THROW(ecb.Playback());
    EXPECT_EQ(World.GetComponent<Health>(e).Hp, 6);

    // Even an error sink that throws leaves the buffer empty and ready.
    World.SetErrorSink([](std::string_view) { throw 7; });
    ecb.SetComponent(Entity{123456, 1}, Health{1});
    ecb.SetComponent(e, Health{8});
    EXPECT_ANY_THROW(ecb.Playback());
    EXPECT_TRUE(ecb.IsEmpty());
    ecb.SetComponent(e, Health{9});
    EXPECT_NO_THROW(ecb.Playback());
    EXPECT_EQ(World.GetComponent<Health>(e).Hp, 9);
}

TEST_F(EcsCommandBuffer, PlaceholdersOfALiveBufferNeverMatchThoseOfLaterBuffers) {
    Ecs::EntityCommandBuffer kept(World);
    const Entity mine = kept.CreateEntity();
    // A buffer per system per frame: thousands come and go while `kept` lives.
    for (int i = 0; i < 5000; ++i) {
        Ecs::EntityCommandBuffer passing(World);
        ASSERT_NE(passing.CreateEntity(), mine) << "buffer " << i;
    }
    kept.AddComponent(mine, Health{3});
    kept.Playback();
    EXPECT_EQ(World.Query().All<Health>().Build().Count(), 1);

    // Too many alive at once is refused clearly; freeing some makes room again.
    std::vector<std::unique_ptr<Ecs::EntityCommandBuffer>> alive;
    EXPECT_THROW(
        for (int i = 0; i < 1100; ++i) alive.push_back(std::make_unique<Ecs::EntityCommandBuffer>(World)),
        std::length_error);
    alive.pop_back();
    EXPECT_NO_THROW(alive.push_back(std::make_unique<Ecs::EntityCommandBuffer>(World)));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EcsCommandBuffer, ACreateWithItsComponentsIsPlacedInOneStep) {
    const size_t archetypesBefore = World.Archetypes().size();
    Ecs::EntityCommandBuffer ecb(World);
    for (int i = 0; i < 3; ++i) {
        Entity e = ecb.CreateEntity();
        ecb.AddComponent(e, Health{i});
        ecb.AddComponent(e, Health{i + 10});  // a second add of one type sets it
        ecb.AddComponent<Frozen>(e);
        ecb.AddComponent(e, Target{{}, e, Entity::Null()});  // a self link
    }
    ecb.CreateEntity();  // no components: an empty entity
    // From a job: a link to an entity that plays back only further on (a higher key).
    auto writer = ecb.AsParallelWriter();
    Entity second = writer.CreateEntity(1);
    Entity first = writer.CreateEntity(0);
    writer.AddComponent(0, first, Target{{}, first, second});
    writer.AddComponent(1, second, Position{{5, 0, 0}});
    ecb.Playback();
    EXPECT_TRUE(Errors.empty());

    // No archetypes for the partial type sets: only {Health, Frozen, Target}, {Target} and {Position}.
    EXPECT_EQ(World.Archetypes().size(), archetypesBefore + 3);
    auto query = World.Query().All<Health, Frozen, Target>().Build();
    auto entities = query.ToEntityArray();
    auto targets = query.ToComponentArray<Target>();
    auto healths = query.ToComponentArray<Health>();
    ASSERT_EQ(entities.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(healths[i].Hp, int(i) + 10);
        EXPECT_EQ(targets[i].Who, entities[i]);
    }
    auto linked = World.Query().All<Target>().None<Health>().Build();
    auto positioned = World.Query().All<Position>().Build().ToEntityArray();
    ASSERT_EQ(linked.Count(), 1);
    ASSERT_EQ(positioned.size(), 1u);
    const Target link = linked.ToComponentArray<Target>()[0];
    EXPECT_EQ(link.Who, linked.ToEntityArray()[0]);
    EXPECT_EQ(link.Other, positioned[0]);
    EXPECT_EQ(World.GetComponent<Position>(positioned[0]).Value.x, 5.0f);
    EXPECT_EQ(World.EntityCount(), 6u);
}

TEST_F(EcsCommandBuffer, PlainAddsJoinOnlyTheCreateRightBeforeThem) {
    // Each case records a create and adds around other commands; the entity must end with these values.
    struct Big {
        unsigned char Bytes[70000] = {};
    };
    struct Case {
        const char* Name;
        void (*Record)(Ecs::EntityCommandBuffer&, Entity& made, Entity other);
        int Hp;
    };
    const Case cases[] = {
        {"another create in between",
         [](Ecs::EntityCommandBuffer& ecb, Entity& made, Entity) {
             made = ecb.CreateEntity();
             Entity later = ecb.CreateEntity();
             ecb.AddComponent(made, Health{1});
             ecb.AddComponent(later, Health{9});
         },
         1},
        {"a value with entity fields in between",
         [](Ecs::EntityCommandBuffer& ecb, Entity& made, Entity other) {
             made = ecb.CreateEntity();
             ecb.AddComponent(made, Target{{1, 2, 3}, other, made});
             ecb.AddComponent(made, Health{2});
         },
         2},
        {"a job's command for it in between",
         [](Ecs::EntityCommandBuffer& ecb, Entity& made, Entity) {
             made = ecb.CreateEntity();
             ecb.AsParallelWriter().AddComponent(0, made, Health{7});
             ecb.AddComponent(made, Health{3});  // recorded after the job's: it wins
         },
         3},
        {"a value too big to join",
         [](Ecs::EntityCommandBuffer& ecb, Entity& made, Entity) {
             made = ecb.CreateEntity();
             Big big;
             big.Bytes[69999] = 5;
             ecb.AddComponent(made, big);
             ecb.AddComponent(made, Health{4});
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Entity other = World.CreateEntity();
        Ecs::EntityCommandBuffer ecb(World);
        Entity placeholder;
        c.Record(ecb, placeholder, other);
        const auto before = World.Query().All<Health>().Build().ToEntityArray();
        ecb.Playback();
        EXPECT_TRUE(Errors.empty());
        // The made entity is the one holding the expected value.
        int found = 0;
        World.Query().All<Health>().Build().ForEach<const Health>([&](Entity e, const Health& h) {
            if (std::find(before.begin(), before.end(), e) != before.end() || h.Hp != c.Hp) return;
            ++found;
            if (World.HasComponent<Target>(e)) {
                EXPECT_EQ(World.GetComponent<Target>(e).Who, other);
                EXPECT_EQ(World.GetComponent<Target>(e).Other, e);
                EXPECT_EQ(World.GetComponent<Target>(e).Where.z, 3.0f);
            }
            if (World.HasComponent<Big>(e)) {
                EXPECT_EQ(World.GetComponent<Big>(e).Bytes[69999], 5);
            }
        });
        EXPECT_EQ(found, 1);
    }
}

TEST_F(EcsCommandBuffer, ParallelCommandsPlayInKeyOrderForDenseAndSparseKeys) {
    // Dense keys (batch numbers) and keys spread over the whole int range are sorted alike.
    const std::vector<std::vector<int>> keySets = {
        {5, 3, 4, 3, 0, 5, 1},
        {1'000'000'000, -7, 42, -2'000'000'000, 42, 0},
    };
    for (const auto& keys : keySets) {
        Entity log = World.CreateEntity();
        World.AddBuffer<Order>(log);
        Ecs::EntityCommandBuffer ecb(World);
        auto writer = ecb.AsParallelWriter();
        for (size_t i = 0; i < keys.size(); ++i) writer.AppendToBuffer(keys[i], log, Order{keys[i], int(i)});
        ecb.Playback();
        std::vector<std::pair<int, int>> played, expected;
        for (const Order& o : World.GetBuffer<Order>(log)) played.emplace_back(o.Key, o.Step);
        for (size_t i = 0; i < keys.size(); ++i) expected.emplace_back(keys[i], int(i));
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        EXPECT_EQ(played, expected);
    }
    EXPECT_TRUE(Errors.empty());
}
