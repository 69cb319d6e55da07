/*
 * Checks entity handles, index plus version, against a fresh world in each test, with no state
 * shared between them. Handles are created, some are destroyed, and the old ones are used again to
 * see that they miss instead of reaching whatever now holds the slot. Writes and direct reads
 * through a dead handle must throw, while the Try reads return false and reset their output.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;
using Ecs::Entity;

TEST(EcsEntity, CreateDestroyAndVersionReuse) {
    Ecs::World world;
    EXPECT_FALSE(world.Exists(Entity::Null()));
    Entity a = world.CreateEntity();
    Entity b = world.CreateEntity<Position, Health>();
    EXPECT_TRUE(world.Exists(a));
    EXPECT_TRUE(world.Exists(b));
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.IsNull());
    EXPECT_EQ(world.EntityCount(), 2u);

    world.DestroyEntity(a);
    EXPECT_FALSE(world.Exists(a));
    EXPECT_EQ(world.EntityCount(), 1u);

    // The slot is reused with a new version: the old handle stays dead.
    Entity c = world.CreateEntity();
    EXPECT_EQ(c.Index, a.Index);
    EXPECT_NE(c.Version, a.Version);
    EXPECT_FALSE(world.Exists(a));
    EXPECT_TRUE(world.Exists(c));
    EXPECT_FALSE(world.HasComponent<Position>(a));

    // Destroying twice, or the null entity, is harmless.
    world.DestroyEntity(a);
    // If the second destroy of a matched by index alone, it would kill c, which sits in the same
    // slot. The count of 2 is b and c.
    world.DestroyEntity(Entity::Null());
    EXPECT_TRUE(world.Exists(c));
    EXPECT_EQ(world.EntityCount(), 2u);
}

TEST(EcsEntity, OperationsOnDeadEntitiesThrowButReadsFail) {
    Ecs::World world;
    Entity e = world.CreateEntity<Health>();
    world.DestroyEntity(e);
    EXPECT_THROW(world.AddComponent(e, Health{1}), std::logic_error);
    EXPECT_THROW(world.SetComponent(e, Health{1}), std::logic_error);
    EXPECT_THROW(world.GetComponent<Health>(e), std::logic_error);
    // Starts at 7 so that the 0 below proves the failed read overwrote it with a default value.
    Health h{7};
    EXPECT_FALSE(world.TryGetComponent(e, h));
    EXPECT_EQ(h.Hp, 0);
    world.RemoveComponent<Health>(e);  // nothing happens
}

TEST(EcsEntity, ManyEntitiesKeepTheirValuesThroughDestroysInTheMiddle) {
    Ecs::World world;
    std::vector<Entity> all;
    for (int i = 0; i < 5000; ++i)
        all.push_back(world.CreateEntityWith(Health{i}, Position{{float(i), 0, 0}}));
    // Removes 0, 3, 6 and so on, 1667 of the 5000. Both components carry the entity's own number,
    // so a survivor such as 4 reading anything but 4 reveals mixed-up data.
    for (int i = 0; i < 5000; i += 3) world.DestroyEntity(all[size_t(i)]);
    for (int i = 0; i < 5000; ++i) {
        if (i % 3 == 0) {
            EXPECT_FALSE(world.Exists(all[size_t(i)]));
            continue;
        }
        ASSERT_EQ(world.GetComponent<Health>(all[size_t(i)]).Hp, i);
        ASSERT_EQ(world.GetComponent<Position>(all[size_t(i)]).Value.x, float(i));
    }
}

TEST(EcsEntity, GetAndLookupMissForEveryHandleWithoutTheComponent) {
    Ecs::World world;
    Entity live = world.CreateEntityWith(Health{5});
    Entity bare = world.CreateEntity();
    Entity stale = world.CreateEntityWith(Health{6});
    // Nothing is created after this, so the slot stays vacant, unlike the reused slot in the first
    // test.
    world.DestroyEntity(stale);
    // A type first used after the entities' chunks were laid out: its id lies past their type table.
    struct LateComponent {
        int Value = 0;
    };
    const auto health = world.Lookup<Health>();
    const auto late = world.Lookup<LateComponent>();
    struct Case {
        const char* Name;
        Entity Handle;
        bool Late;
    };
    const Case cases[] = {
        {"null entity", Entity::Null(), false},
        {"placeholder naming a live slot", Entity{live.Index, 0}, false},
        {"index past the table", Entity{live.Index + 1000, 1}, false},
        {"stale version", stale, false},
        {"entity without the component", bare, false},
        {"type newer than the chunk", live, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Late) {
            EXPECT_FALSE(late.Has(c.Handle));
            EXPECT_THROW(late[c.Handle], std::out_of_range);
            EXPECT_THROW(world.GetComponent<LateComponent>(c.Handle), std::logic_error);
            // The live entity does have Health, so the checks below would fail for it.
            continue;
        }
        Health h{7};
        EXPECT_FALSE(health.Has(c.Handle));
        EXPECT_FALSE(health.TryGet(c.Handle, h));
        EXPECT_EQ(h.Hp, 0);
        EXPECT_THROW(health[c.Handle], std::out_of_range);
        // std::out_of_range derives from std::logic_error, so this check accepts either, while the
        // lookup's check above is the stricter one.
        EXPECT_THROW(world.GetComponent<Health>(c.Handle), std::logic_error);
    }
    // Shows that the same lookup does find a component that is present, so the misses above come
    // from the handles.
    EXPECT_EQ(health[live].Hp, 5);
    EXPECT_EQ(world.GetComponent<Health>(live).Hp, 5);
}
