/*
 * Drives the entity storage through its public World calls and checks that component values,
 * buffers and companion objects stay with their entity while its set of components changes. A test
 * builds entities in a local World, makes structural changes such as adding, removing, disabling,
 * copying or destroying, then reads the results back through direct access, lookups and queries.
 * Buffer handles are fetched again after a change that moves the entity, since the elements may
 * then live elsewhere. The bulk tests derive the expected values from the loop index, so a
 * mixed-up row shows as a wrong number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;
using Ecs::Entity;

TEST(EcsStorage, ArchetypeMovesKeepValues) {
    Ecs::World world;
    std::vector<Entity> es;
    for (int i = 0; i < 3000; ++i) es.push_back(world.CreateEntityWith(Health{i}));
    for (int i = 0; i < 3000; ++i) {
        world.AddComponent(es[size_t(i)], Position{{float(i), 1, 2}});
        if (i % 2) world.AddComponent<Frozen>(es[size_t(i)]);
        auto hits = world.AddBuffer<Hit>(es[size_t(i)]);
        // Yields zero to four hits. Hit keeps two inline, so entities with i % 5 of 3 or 4 carry a
        // spilled buffer into the removals below.
        for (int k = 0; k < i % 5; ++k) hits.Add({es[0], k});
    }
    // Runs after the buffers are filled, so this move carries them too: entity 4 loses Position
    // while holding four hits, and must still hold amounts 0 to 3 afterwards.
    for (int i = 0; i < 3000; i += 4) world.RemoveComponent<Position>(es[size_t(i)]);
    for (int i = 0; i < 3000; ++i) {
        Entity e = es[size_t(i)];
        ASSERT_EQ(world.GetComponent<Health>(e).Hp, i);
        ASSERT_EQ(world.HasComponent<Position>(e), i % 4 != 0);
        if (i % 4) {
            ASSERT_EQ(world.GetComponent<Position>(e).Value, Ecs::float3(float(i), 1, 2));
        }
        ASSERT_EQ(world.HasComponent<Frozen>(e), i % 2 == 1);
        auto hits = world.GetBuffer<Hit>(e);
        ASSERT_EQ(hits.Length(), i % 5);
        for (int k = 0; k < hits.Length(); ++k) ASSERT_EQ(hits[k].Amount, k);
    }
}

TEST(EcsStorage, AddingAComponentTwiceSetsItAndRemovingAMissingOneDoesNothing) {
    Ecs::World world;
    Entity e = world.CreateEntity();
    world.AddComponent(e, Health{1});
    world.AddComponent(e, Health{2});
    EXPECT_EQ(world.GetComponent<Health>(e).Hp, 2);
    world.RemoveComponent<Velocity>(e);
    EXPECT_EQ(world.GetComponent<Health>(e).Hp, 2);
    // SetComponent needs the component to be there already and throws otherwise, unlike
    // AddComponent, which adds or overwrites.
    EXPECT_THROW(world.SetComponent(e, Velocity{}), std::logic_error);
    // Starts at ones so that the check below can tell a reset output from an untouched one: a
    // failed TryGetComponent returns false and leaves the default value in v.
    Velocity v{{1, 1, 1}};
    EXPECT_FALSE(world.TryGetComponent(e, v));
    EXPECT_EQ(v.Value, Ecs::float3(0.0f));
}

TEST(EcsStorage, BuffersGrowFromInlineToHeapAndSurviveMoves) {
    Ecs::World world;
    Entity victim = world.CreateEntity();
    Entity e = world.CreateEntity();
    auto hits = world.AddBuffer<Hit>(e);
    EXPECT_EQ(hits.Capacity(), 2);
    hits.Add({victim, 1});
    hits.Add({victim, 2});
    EXPECT_EQ(hits.Header()->Heap, nullptr);  // still inline
    // The third element exceeds the inline capacity of 2, so from here on the header has a heap
    // block.
    for (int i = 3; i <= 40; ++i) hits.Add({victim, i});
    EXPECT_NE(hits.Header()->Heap, nullptr);
    EXPECT_GE(hits.Capacity(), 40);

    world.AddComponent(e, Health{5});  // moves the entity, and its buffer, to another archetype
    // A fresh handle is taken because the entity now sits in another archetype; the old one is not
    // used past this point.
    auto moved = world.GetBuffer<Hit>(e);
    ASSERT_EQ(moved.Length(), 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(moved[i].Amount, i + 1);
    // Removal keeps the order: amounts 1 to 40 become 2 to 40, so the first is 2 and 39 remain.
    moved.RemoveAt(0);
    EXPECT_EQ(moved[0].Amount, 2);
    EXPECT_EQ(moved.Length(), 39);
    moved.Clear();
    EXPECT_TRUE(moved.IsEmpty());

    // AddBuffer on an entity that has one gives it an empty buffer.
    world.GetBuffer<Hit>(e).Add({victim, 9});
    EXPECT_EQ(world.AddBuffer<Hit>(e).Length(), 0);
    world.RemoveComponent<Hit>(e);
    EXPECT_FALSE(world.HasComponent<Hit>(e));
    EXPECT_THROW(world.GetBuffer<Hit>(e), std::logic_error);
}

TEST(EcsStorage, ABufferCanBeGrownFromItsOwnElements) {
    Ecs::World world;
    Entity e = world.CreateEntity();
    auto notes = world.AddBuffer<Note>(e);
    for (int i = 1; i <= 4; ++i) notes.Add({i});  // on the heap now, full at 4
    // The buffer must be exactly full here. With room to spare the next Add would not reallocate,
    // and the case under test would not occur.
    ASSERT_EQ(notes.Length(), notes.Capacity());
    // The argument refers into the buffer's own storage, so its value has to be taken before the
    // old storage is given up. The fifth element must come out as 1, the value of the first.
    notes.Add(notes[0]);  // the element itself moves when the buffer grows
    ASSERT_EQ(notes.Length(), 5);
    EXPECT_EQ(notes[4].Value, 1);
    while (notes.Length() < notes.Capacity()) notes.Add({0});
    // The padding loop has filled the buffer again, so this equals the capacity and appending
    // three more must reallocate.
    const int before = notes.Length();
    // Elements 1 to 3 hold 2, 3 and 4. They are read from the storage being replaced and must land
    // at before to before + 2 in that order.
    notes.AddRange(notes.AsSpan().subspan(1, 3));  // so does the range
    ASSERT_EQ(notes.Length(), before + 3);
    EXPECT_EQ(notes[before].Value, 2);
    EXPECT_EQ(notes[before + 2].Value, 4);
}

namespace {
// A companion object: it has no default constructor and is held by shared_ptr, but it can be
// copied, which Instantiate relies on below.
struct Sprite {
    std::string Name;
    explicit Sprite(std::string name) : Name(std::move(name)) {}
};
}  // namespace

TEST(EcsStorage, CompanionObjectsFollowTheEntity) {
    Ecs::World world;
    Entity e = world.CreateEntity<Health>();
    EXPECT_EQ(world.GetComponentObject<Sprite>(e), nullptr);
    auto sprite = std::make_shared<Sprite>("coin");
    world.AddComponentObject(e, sprite);
    EXPECT_TRUE(world.HasComponent<Sprite>(e));
    EXPECT_EQ(world.GetComponentObject<Sprite>(e), sprite);
    world.AddComponent(e, Position{});  // archetype move keeps it
    EXPECT_EQ(world.GetComponentObject<Sprite>(e), sprite);
    EXPECT_EQ(world.Query().All<Sprite>().Build().Count(), 1);

    Entity copy = world.Instantiate(e);  // copyable objects are copied for the new entity
    ASSERT_NE(world.GetComponentObject<Sprite>(copy), nullptr);
    // The copy gets an object of its own with equal contents. Sharing the pointer would let a
    // change to one entity's sprite show on the other, and would keep the count below above 1.
    EXPECT_NE(world.GetComponentObject<Sprite>(copy), sprite);
    EXPECT_EQ(world.GetComponentObject<Sprite>(copy)->Name, "coin");

    world.DestroyEntity(e);
    EXPECT_EQ(sprite.use_count(), 1);  // the side table let go
    // A new entity must start without an object, even if it takes the place of the destroyed one.
    Entity reused = world.CreateEntity();
    EXPECT_EQ(world.GetComponentObject<Sprite>(reused), nullptr);
}

TEST(EcsStorage, DisabledComponentsKeepTheirValueAndLeaveQueries) {
    Ecs::World world;
    Entity a = world.CreateEntityWith(Health{10});
    Entity b = world.CreateEntityWith(Health{20});
    // Built once and counted after each change, so it also shows that a query follows enabling and
    // disabling: 2 matches, then 1, then 2 again.
    auto query = world.Query().All<Health>().Build();
    world.SetEnabled<Health>(a, false);
    EXPECT_FALSE(world.IsEnabled<Health>(a));
    // A disabled component still counts as present for HasComponent and GetComponent, while
    // queries and Lookup::Has treat it as absent.
    EXPECT_TRUE(world.HasComponent<Health>(a));
    EXPECT_EQ(world.GetComponent<Health>(a).Hp, 10);
    EXPECT_EQ(query.Count(), 1);
    EXPECT_FALSE(world.Lookup<Health>().Has(a));
    // Disabling twice must not overwrite the kept value; Hp still reads 10 once it is enabled
    // again.
    world.SetEnabled<Health>(a, false);  // already disabled
    world.SetEnabled<Health>(a, true);
    EXPECT_TRUE(world.IsEnabled<Health>(a));
    EXPECT_EQ(world.GetComponent<Health>(a).Hp, 10);
    EXPECT_EQ(query.Count(), 2);
    EXPECT_THROW(world.SetEnabled<Velocity>(b, false), std::logic_error);
}

TEST(EcsStorage, ComponentsWithoutAValueStartAtTheirDefaults) {
    // Every way a component can arrive without a value: it must hold T{}, not zeroed bytes.
    struct Defaulted {
        int Level = 3;
        float Speed = 2.5f;
    };
    Ecs::World world;
    const Ecs::TypeId types[] = {Ecs::TypeOf<Defaulted>(), Ecs::TypeOf<Ecs::LocalTransform>()};
    // A null entry stands for no value given, which must produce the type's default just as AddRaw
    // with nullptr does.
    const void* values[] = {nullptr, nullptr};
    Entity moved = world.CreateEntity();
    // The three adds happen one after another, so the defaults written by the earlier ones must
    // also survive the later moves.
    world.AddRaw(moved, Ecs::TypeOf<Defaulted>(), nullptr);
    world.AddRaw(moved, Ecs::TypeOf<Ecs::LocalTransform>(), nullptr);
    world.AddRaw(moved, Ecs::TypeOf<Ecs::LocalToWorld>(), nullptr);
    Entity made[] = {
        world.CreateEntity<Defaulted, Ecs::LocalTransform, Ecs::LocalToWorld>(),
        world.CreateEntity(std::span<const Ecs::TypeId>(types)),
        world.CreateEntityWithValues(types, values),
        moved,
    };
    for (size_t i = 0; i < std::size(made); ++i) {
        SCOPED_TRACE(i);
        const auto& d = world.GetComponent<Defaulted>(made[i]);
        EXPECT_EQ(d.Level, 3);
        EXPECT_EQ(d.Speed, 2.5f);
        const auto& t = world.GetComponent<Ecs::LocalTransform>(made[i]);
        EXPECT_EQ(t.Scale, 1.0f);
        EXPECT_EQ(t.Rotation, Ecs::Math::Identity());
        // Only the first and last entities were given LocalToWorld; the two made from the types
        // array have just the two listed there.
        if (world.HasComponent<Ecs::LocalToWorld>(made[i])) {
            EXPECT_EQ(world.GetComponent<Ecs::LocalToWorld>(made[i]).Value, Ecs::float4x4(1.0f));
        }
    }
}

TEST(EcsStorage, CachedArchetypeEdgesHoldWhileArchetypesAndTypesAreAdded) {
    Ecs::World world;
    Entity first = world.CreateEntityWith(Health{1});
    world.AddComponent(first, Position{{1, 0, 0}});  // caches {Health} -> {Health, Position}
    // Kept as a raw pointer and compared at the end, so the archetype must stay at the same
    // address while dozens of entities bring in new ones.
    Ecs::Archetype* withPosition = world.ArchetypeOf(first);

    // Many more archetypes, and types registered only now (ids beyond the cached edge tables).
    struct LateA {
        int Value = 7;
    };
    struct LateB {};
    for (int i = 0; i < 40; ++i) {
        Entity e = world.CreateEntityWith(Health{100 + i}, Frozen{});
        if (i % 2) world.AddComponent<LateB>(e);
        if (i % 3) world.AddComponent(e, LateA{i});
        if (i % 5) world.AddComponent(e, Velocity{});
    }
    Entity second = world.CreateEntityWith(Health{2});
    world.AddComponent(second, LateA{});  // grows {Health}'s edge table
    world.RemoveComponent<LateA>(second);
    world.AddComponent(second, Position{{2, 0, 0}});
    // Takes first out of the archetype and back by another route, through {Position} alone. It
    // must end in the same archetype with its Position intact.
    world.RemoveComponent<Health>(first);
    world.AddComponent(first, Health{3});

    EXPECT_EQ(world.ArchetypeOf(second), withPosition);
    EXPECT_EQ(world.ArchetypeOf(first), withPosition);
    EXPECT_EQ(world.GetComponent<Position>(first).Value.x, 1.0f);
    EXPECT_EQ(world.GetComponent<Position>(second).Value.x, 2.0f);
    EXPECT_EQ(world.GetComponent<Health>(first).Hp, 3);
    auto placed = world.Query().All<Health, Position>().None<LateA>().Build();
    EXPECT_EQ(placed.Count(), 2);
    // The loop skips LateA for multiples of 3, of which 0 to 39 has 14, leaving 40 - 14 = 26. The
    // second entity had its LateA removed and adds nothing.
    EXPECT_EQ(world.Query().All<LateA>().Build().Count(), 26);
}

// The chunks an archetype empties come back as chunks of other archetypes, of other layouts and sizes; each
// entity keeps its own values and each query its own count. A type set asked for in any order is one archetype.
TEST(EcsStorage, EmptiedChunksServeOtherArchetypes) {
    Ecs::World world;
    std::vector<Entity> wide;
    for (int i = 0; i < 5000; ++i)
        wide.push_back(world.CreateEntityWith(Health{i}, Position{{float(i), 0, 0}}, Velocity{}));
    // Empties the archetype completely, so its chunks are free before the narrower entities are
    // made.
    for (Entity e : wide) world.DestroyEntity(e);

    std::vector<Entity> narrow;
    for (int i = 0; i < 3000; ++i) {
        narrow.push_back(world.CreateEntityWith(Health{-i}));
        // Through {Health, Frozen} and on: that archetype empties and refills a chunk per entity.
        if (i % 3 == 0) {
            world.AddComponent<Frozen>(narrow.back());
            world.AddComponent(narrow.back(), Position{{float(i), 1, 0}});
            world.RemoveComponent<Frozen>(narrow.back());
        }
    }
    const Ecs::TypeId healthFirst[] = {Ecs::TypeOf<Health>(), Ecs::TypeOf<Position>()};
    // Lists Position twice and in the other order. Duplicates must collapse and order must not
    // matter, or this would create a second archetype for the same set.
    const Ecs::TypeId positionFirst[] = {Ecs::TypeOf<Position>(), Ecs::TypeOf<Position>(), Ecs::TypeOf<Health>()};
    Entity a = world.CreateEntity(healthFirst);
    Entity b = world.CreateEntity(positionFirst);
    EXPECT_EQ(world.ArchetypeOf(a), world.ArchetypeOf(b));
    // Entity 0 passed through the i % 3 == 0 branch and ended with {Health, Position}, the same
    // set reached by adds and removes instead of by a list.
    EXPECT_EQ(world.ArchetypeOf(a), world.ArchetypeOf(narrow[0]));
    // The two extra entities have to go before counting, or the {Health, Position} query would
    // give 1002 instead of 1000.
    world.DestroyEntity(a);
    world.DestroyEntity(b);

    for (int i = 0; i < 3000; ++i) {
        Entity e = narrow[size_t(i)];
        ASSERT_EQ(world.GetComponent<Health>(e).Hp, -i);
        ASSERT_EQ(world.HasComponent<Position>(e), i % 3 == 0);
        if (i % 3 == 0) {
            ASSERT_EQ(world.GetComponent<Position>(e).Value, Ecs::float3(float(i), 1, 0));
        }
        ASSERT_FALSE(world.HasComponent<Frozen>(e));
    }
    EXPECT_EQ(world.Query().All<Health>().None<Position>().Build().Count(), 2000);
    EXPECT_EQ((world.Query().All<Health, Position>().Build().Count()), 1000);
    EXPECT_EQ(world.Query().All<Velocity>().Build().Count(), 0);
    EXPECT_EQ(world.Query().All<Frozen>().Build().Count(), 0);
}

// Spilled buffers reuse their heap blocks: a hit list that grows, is dropped and grows again every frame
// lands in the block the last one left, also when the block was freed on another thread.
TEST(EcsStorage, SpilledBufferBlocksAreReused) {
    Ecs::World world;
    Entity victim = world.CreateEntity();
    // Gives the entity an empty buffer, adds count hits and returns the address of its heap block,
    // which is null while the hits fit inline, that is for a count up to 2.
    auto fill = [&](Entity e, int count) {
        auto hits = world.AddBuffer<Hit>(e);
        for (int i = 0; i < count; ++i) hits.Add({victim, i});
        return hits.Header()->Heap;
    };
    Entity first = world.CreateEntity();
    const std::byte* block = fill(first, 20);
    ASSERT_NE(block, nullptr);
    world.DestroyEntity(first);
    Entity second = world.CreateEntity();
    // The same count needs the same block size, so the block released with the first entity is the
    // one expected back.
    EXPECT_EQ(fill(second, 20), block);
    auto hits = world.GetBuffer<Hit>(second);
    ASSERT_EQ(hits.Length(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(hits[i].Amount, i);

    // A buffer grown on a worker and freed here keeps its values; freeing and growing across threads
    // never hands out one block twice.
    Entity third = world.CreateEntity();
    // Joined at once, so the world is used by one thread at a time; what is tested is a block that
    // is taken on one thread and released on another.
    std::thread([&] { fill(third, 50); }).join();
    world.RemoveComponent<Hit>(third);
    Entity a = world.CreateEntity(), b = world.CreateEntity();
    const std::byte* blockA = fill(a, 50);
    const std::byte* blockB = fill(b, 50);
    // Both buffers are alive together. One of them may get the block that third released, but not
    // both.
    EXPECT_NE(blockA, blockB);
    EXPECT_EQ(world.GetBuffer<Hit>(a)[49].Amount, 49);
    EXPECT_EQ(world.GetBuffer<Hit>(b)[49].Amount, 49);
}

TEST(EcsStorage, GetComponentReadsAndWritesADisabledComponentInPlace) {
    // Many rows, so a wrong row or column for the disabled value shows as another entity's value.
    Ecs::World world;
    std::vector<Entity> all;
    for (int i = 0; i < 300; ++i)
        all.push_back(world.CreateEntityWith(Position{{float(i), 0, 0}}, Health{i}));
    for (int i = 0; i < 300; i += 2) world.SetEnabled<Health>(all[size_t(i)], false);
    // Taken while the even entities are disabled and used again after they are enabled, so a
    // lookup has to see later changes rather than a snapshot.
    const auto lookup = world.Lookup<Health>();
    for (int i = 0; i < 300; ++i) {
        const Entity e = all[size_t(i)];
        ASSERT_EQ(world.GetComponent<Health>(e).Hp, i);
        EXPECT_EQ(lookup.Has(e), i % 2 == 1);
        // Writes through the returned reference, for disabled entities as well. The final loop
        // expects i + 1000 for all 300, so a write to a temporary copy would be caught.
        world.GetComponent<Health>(e).Hp += 1000;
    }
    for (int i = 0; i < 300; i += 2) world.SetEnabled<Health>(all[size_t(i)], true);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(lookup[all[size_t(i)]].Hp, i + 1000);
        EXPECT_EQ(world.GetComponent<Position>(all[size_t(i)]).Value.x, float(i));
    }
}
