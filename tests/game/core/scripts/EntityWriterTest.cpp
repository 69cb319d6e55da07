/*
 * Runs the same entity-building steps through two writers behind one interface: one acts on the
 * world at once, the other records into a command buffer that changes the world only at Playback.
 * The results must match. The hard part is buffers, because a deferred SetBuffer has to start from
 * the list the entity will have by then, including edits recorded earlier. Entities made by the
 * deferred writer are placeholders, which Playback replaces with real ones, also inside
 * components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"

using Core::ECS::EcbEntityWriter;
using Core::ECS::EntityManagerEntityWriter;
using Core::ECS::IEntityWriter;
using Ecs::Entity;

namespace {

// Also serves as the marker by which Only() finds the creature under test.
struct Level {
    int Value = 0;
};
struct SkillA {
    int Level = 0;
    float Cooldown = 0;
};
struct SkillB {
    int Level = 0;
};
// Holds up to four elements inline. One test below goes past that on purpose, to cover lists that
// outgrow the chunk.
struct Owned {
    static constexpr int BUFFER_CAPACITY = 4;
    int Skill = 0;
    int Level = 0;
};
// EntityFields names the member that holds an entity, which is how a placeholder stored in it can
// be turned into the real entity at Playback.
struct Self {
    Entity Value;
    static auto EntityFields() { return Ecs::Fields(&Self::Value); }
};
struct Renderer {
    std::string Name;
};

// What a skill grant does through a writer: raise or append the entry in the owned list, then put the
// level's record on the entity.
template <typename Record>
void Grant(IEntityWriter& writer, Entity e, int skill, int delta) {
    // Relies on SetBuffer returning the current elements. If it started empty, a second grant
    // would wipe out the first skill.
    auto owned = writer.SetBuffer<Owned>(e);
    // Levels count from zero: a new skill granted with delta 1 starts at level 0, and with delta 3
    // at level 2. An owned skill instead adds the whole delta to its level.
    int level = delta - 1;
    bool found = false;
    for (Owned& o : owned)
        if (o.Skill == skill) {
            o.Level += delta;
            level = o.Level;
            found = true;
        }
    if (!found) owned.Add({skill, level});
    writer.AddOrSetComponent(e, Record{level});
}

// A creature built the way spawning builds one: instance, components, an empty skill list, then its skills.
Entity Spawn(IEntityWriter& writer, Entity prefab) {
    Entity e = writer.Instantiate(prefab);
    writer.AddComponent(e, Level{3});
    // With the deferred writer e is still a placeholder here, so this stores a reference that
    // Playback must resolve.
    writer.AddComponent(e, Self{e});
    // Has to precede the grants, since they call SetBuffer, which throws in the immediate writer
    // when the entity has no such buffer.
    writer.AddBuffer<Owned>(e);
    Grant<SkillA>(writer, e, 1, 1);
    Grant<SkillB>(writer, e, 2, 3);
    return e;
}

std::vector<std::pair<int, int>> Skills(Ecs::World& world, Entity e) {
    std::vector<std::pair<int, int>> out;
    for (const Owned& o : world.GetBuffer<Owned>(e)) out.emplace_back(o.Skill, o.Level);
    return out;
}

struct EntityWriter : ::testing::Test {
    Ecs::World World;
    Entity Prefab;
    EntityWriter() {
        Prefab = World.CreateEntityWith(Ecs::LocalTransform{}, Ecs::LocalToWorld{});
        World.MakeTemplate(Prefab);
    }
    // Queries skip templates, so a template that carries Level does not disturb the count. A wrong
    // count fails the test without stopping it, and an empty result gives the null entity instead
    // of reading past the end.
    Entity Only() {
        auto all = World.Query().All<Level>().Build().ToEntityArray();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? Entity::Null() : all[0];
    }
};

}  // namespace

TEST_F(EntityWriter, BothWritersBuildTheSameCreatureWithAllItsSkills) {
    EntityManagerEntityWriter now(World);
    Entity a = Spawn(now, Prefab);
    EXPECT_EQ(Skills(World, a), (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}}));
    EXPECT_EQ(World.GetComponent<Self>(a).Value, a);
    // Leaves no entity with Level, so the emptiness check and Only() below see nothing but the
    // deferred creature.
    World.DestroyEntity(a);

    // Deferred: several grants in one command buffer keep every skill in the list, as the components are.
    Ecs::EntityCommandBuffer ecb(World);
    EcbEntityWriter later(ecb);
    Entity placeholder = Spawn(later, Prefab);
    EXPECT_TRUE(placeholder.IsPlaceholder());
    EXPECT_TRUE(World.Query().All<Level>().Build().IsEmpty());
    ecb.Playback();
    Entity b = Only();
    EXPECT_EQ(Skills(World, b), (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}}));
    EXPECT_EQ(World.GetComponent<SkillA>(b).Level, 0);
    EXPECT_EQ(World.GetComponent<SkillB>(b).Level, 2);
    EXPECT_EQ(World.GetComponent<Self>(b).Value, b);
    EXPECT_TRUE(World.HasComponent<Ecs::LocalTransform>(b));

    // A later deferred grant on the live creature starts from its live list.
    Grant<SkillA>(later, b, 1, 1);
    // The same command buffer is used again. Playing it back a second time must run only the new
    // grant, which raises skill 1 from level 0 to 1.
    ecb.Playback();
    EXPECT_EQ(Skills(World, b), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
    EXPECT_EQ(World.GetComponent<SkillA>(b).Level, 1);
}

TEST_F(EntityWriter, AddOrSetLeavesOneComponentWithTheNewValue) {
    Entity e = World.CreateEntityWith(Level{1}, SkillA{0, 5.0f});
    EntityManagerEntityWriter now(World);
    // The entity already has SkillA, so the whole record is replaced: Cooldown goes from 5 to 2
    // and is not merged.
    now.AddOrSetComponent(e, SkillA{1, 2.0f});
    EXPECT_EQ(World.GetComponent<SkillA>(e).Cooldown, 2.0f);

    Ecs::EntityCommandBuffer ecb(World);
    EcbEntityWriter later(ecb);
    // Covers both cases when deferred: SkillA is present and gets overwritten, SkillB is absent
    // and gets added.
    later.AddOrSetComponent(e, SkillA{2, 9.0f});
    later.AddOrSetComponent(e, SkillB{4});
    ecb.Playback();
    EXPECT_EQ(World.GetComponent<SkillA>(e).Level, 2);
    EXPECT_EQ(World.GetComponent<SkillA>(e).Cooldown, 9.0f);
    EXPECT_EQ(World.GetComponent<SkillB>(e).Level, 4);
}

TEST_F(EntityWriter, SetBufferOnAListOfThree) {
    Entity e = World.CreateEntityWith(Level{1});
    auto owned = World.AddBuffer<Owned>(e);
    for (int i = 0; i < 3; ++i) owned.Add({i, 0});

    EntityManagerEntityWriter now(World);
    auto live = now.SetBuffer<Owned>(e);
    EXPECT_EQ(live.Length(), 3);
    live[0].Level = 7;  // reaches the entity at the writer's next operation, Flush or end
    now.Flush();
    EXPECT_EQ(World.GetBuffer<Owned>(e)[0].Level, 7);

    Ecs::EntityCommandBuffer ecb(World);
    EcbEntityWriter later(ecb);
    auto first = later.SetBuffer<Owned>(e);
    EXPECT_EQ(first.Length(), 3);  // what the entity holds at this point
    first.Add({3, 0});
    auto second = later.SetBuffer<Owned>(e);
    // Three live elements plus the one added through the first handle: a later SetBuffer starts
    // from what was already recorded, not from the world.
    EXPECT_EQ(second.Length(), 4);
    // The skills go from 0, 1, 2, 3 to 0, 2, 3 and then to 0, 3. The world still holds three
    // elements until Playback, and the level 7 in the result comes from the flushed edit above.
    second.RemoveAt(1);
    second.RemoveAt(1);
    EXPECT_EQ(World.GetBuffer<Owned>(e).Length(), 3);
    ecb.Playback();
    // The last one recorded wins.
    EXPECT_EQ(Skills(World, e), (std::vector<std::pair<int, int>>{{0, 7}, {3, 0}}));
}

// A buffer filled before and after the entity changes shape: both writers give the entity every element,
// and the neighbour that takes over the entity's old chunk row keeps its own list.
TEST_F(EntityWriter, BufferElementsAddedAfterAStructuralChangeReachTheEntityWithBothWriters) {
    auto equip = [](IEntityWriter& writer, Entity e) {
        auto owned = writer.SetBuffer<Owned>(e);
        owned.Add({7, 1});
        writer.AddComponent(e, SkillB{2});  // moves the entity to another chunk
        for (int i = 0; i < 6; ++i) owned.Add({8 + i, 2});  // past the inline capacity too
        // Makes another structural change on a different entity while the first handle is still in
        // scope. The elements of the two lists must not mix.
        auto fresh = writer.AddBuffer<Owned>(writer.CreateEntity());
        fresh.Add({20, 0});
    };
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {7, 1}, {8, 2}, {9, 2}, {10, 2},
                                                       {11, 2}, {12, 2}, {13, 2}};
    auto make = [&] {
        Entity e = World.CreateEntityWith(Level{1});
        World.AddBuffer<Owned>(e).Add({1, 0});
        // Has the same component types as e, so both can share a chunk, and the neighbour is the
        // one to move when e leaves its row.
        Entity neighbour = World.CreateEntityWith(Level{2});
        World.AddBuffer<Owned>(neighbour).Add({99, 9});
        return std::pair{e, neighbour};
    };
    auto lists = [&](Entity e, Entity neighbour) {
        EXPECT_EQ(Skills(World, e), expected);
        EXPECT_EQ(Skills(World, neighbour), (std::vector<std::pair<int, int>>{{99, 9}}));
        // Finds the entity that equip created, the only one with a list but no Level. It is
        // destroyed afterwards so that the second round again finds exactly one.
        auto bare = World.Query().None<Level>().All<Owned>().Build().ToEntityArray();
        ASSERT_EQ(bare.size(), 1u);
        EXPECT_EQ(Skills(World, bare[0]), (std::vector<std::pair<int, int>>{{20, 0}}));
        World.DestroyEntity(bare[0]);
    };

    auto [a, aNeighbour] = make();
    {
        // The inner scope ends the writer before the lists are checked, because buffer edits made
        // since its last operation reach the entity only then.
        EntityManagerEntityWriter now(World);
        equip(now, a);
    }
    lists(a, aNeighbour);

    auto [b, bNeighbour] = make();
    Ecs::EntityCommandBuffer ecb(World);
    EcbEntityWriter later(ecb);
    equip(later, b);
    ecb.Playback();
    lists(b, bNeighbour);
}

TEST_F(EntityWriter, InstantiateAndCreateThenAddThroughTheDeferredWriter) {
    Ecs::EntityCommandBuffer ecb(World);
    EcbEntityWriter later(ecb);
    Entity made = later.Instantiate(Prefab);
    later.AddComponent(made, Level{5});
    Entity bare = later.CreateEntity();
    // One placeholder refers to another from the same command buffer. After Playback the stored
    // value must be the real entity.
    later.AddComponent(bare, Self{made});
    later.AddBuffer<Owned>(bare).Add({1, 1});
    ecb.Playback();
    Entity real = Only();
    EXPECT_EQ(World.GetComponent<Level>(real).Value, 5);
    auto selves = World.Query().All<Self>().Build().ToEntityArray();
    ASSERT_EQ(selves.size(), 1u);
    EXPECT_EQ(World.GetComponent<Self>(selves[0]).Value, real);
    EXPECT_EQ(World.GetBuffer<Owned>(selves[0]).Length(), 1);

    // Destroy through both writers.
    later.DestroyEntity(real);
    ecb.Playback();
    EXPECT_FALSE(World.Exists(real));
    EntityManagerEntityWriter now(World);
    now.DestroyEntity(selves[0]);
    EXPECT_FALSE(World.Exists(selves[0]));
}

TEST_F(EntityWriter, ObjectsAndEnablingCannotBeDeferred) {
    Entity e = World.CreateEntityWith(Level{1});
    Engine::LogCapture log;
    Ecs::EntityCommandBuffer ecb(World);
    EcbEntityWriter later(ecb);
    EXPECT_NO_THROW(later.SetEnabled<Level>(e, false));
    EXPECT_NO_THROW(later.AddComponentObject(e, std::make_shared<Renderer>()));
    EXPECT_EQ(later.GetComponentObject<Renderer>(e), nullptr);
    ecb.Playback();
    auto entries = log.Entries();
    // One entry for each of the three refused calls. They log instead of throwing, and Playback
    // then leaves the entity as it was.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Level, Engine::LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "Can't enable/disable component in ECB");
    EXPECT_EQ(entries[1].Message, "Can't do with ecb");
    EXPECT_EQ(entries[2].Message, "Can't do with ecb");
    EXPECT_TRUE(World.IsEnabled<Level>(e));
    EXPECT_FALSE(World.HasComponent<Renderer>(e));

    // The immediate writer does them at once.
    EntityManagerEntityWriter now(World);
    auto renderer = std::make_shared<Renderer>(Renderer{"aura"});
    now.AddComponentObject(e, renderer);
    EXPECT_EQ(now.GetComponentObject<Renderer>(e), renderer);
    now.SetEnabled<Level>(e, false);
    EXPECT_FALSE(World.IsEnabled<Level>(e));
    // Still three, so the immediate writer did the same operations without logging.
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(EntityWriter, ImmediateErrorsAreTheWorldsAndPropagate) {
    Entity e = World.CreateEntity();
    EntityManagerEntityWriter now(World);
    EXPECT_THROW(now.SetComponent(e, Level{1}), std::logic_error);
    EXPECT_THROW(now.SetBuffer<Owned>(e), std::logic_error);
    now.AddComponent(e, Level{1});
    // Adding a component that is already there overwrites its value, whereas setting a missing one
    // throws.
    now.AddComponent(e, Level{2});
    EXPECT_EQ(World.GetComponent<Level>(e).Value, 2);
    EXPECT_EQ(now.AddBuffer<Owned>(e).Length(), 0);
    Entity made = now.CreateEntity();
    EXPECT_TRUE(World.Exists(made));
}

TEST_F(EntityWriter, ADeferredGrantOnANewInstanceKeepsTheSkillsItsTemplateCarries) {
    Entity armed = World.CreateEntityWith(Level{1});
    // The instance does not exist until Playback, so its starting list has to be taken from this
    // template.
    World.AddBuffer<Owned>(armed).Add({7, 2});
    World.MakeTemplate(armed);

    Ecs::EntityCommandBuffer ecb(World);
    EcbEntityWriter later(ecb);
    Entity e = later.Instantiate(armed);
    Grant<SkillA>(later, e, 1, 1);
    Grant<SkillA>(later, e, 7, 1);
    ecb.Playback();

    Entity real = Only();
    // Skill 7 comes from the template at level 2 and is raised by 1, keeping its place ahead of
    // the appended skill 1. Both grants write SkillA, so the later one's level 3 remains.
    EXPECT_EQ(Skills(World, real), (std::vector<std::pair<int, int>>{{7, 3}, {1, 0}}));
    EXPECT_EQ(World.GetComponent<SkillA>(real).Level, 3);
    // The grants worked on the instance's own copy, so the template's list is unchanged.
    EXPECT_EQ(Skills(World, armed), (std::vector<std::pair<int, int>>{{7, 2}}));
}
