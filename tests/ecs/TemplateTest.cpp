/*
 * Checks templates: entity groups that queries do not see and that Instantiate copies as a whole.
 * CreatureTemplate builds a root with two children whose components and buffer refer to one
 * another and to an entity outside the group. The tests instantiate such groups and follow the
 * references in the copies, which must lead to copied members where the target is inside the group
 * and to the old target otherwise. Destroying a copy must take its own group along and leave the
 * template and other copies alone.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;
using Ecs::Entity;

namespace {

// A template creature with two children: an aura following it and a marker that points at the aura.
struct CreatureTemplate {
    Entity Root, Aura, Marker;
    explicit CreatureTemplate(Ecs::World& world) {
        Root = world.CreateEntityWith(Health{50}, Ecs::LocalTransform::FromPosition({1, 2, 0}),
                                      Ecs::LocalToWorld{});
        Aura = world.CreateEntityWith(Ecs::Parent{Root}, Ecs::LocalTransform::FromPosition({0, 1, 0}),
                                      Ecs::LocalToWorld{});
        Marker = world.CreateEntity();
        // Not passed to MakeTemplate, so it stays outside the group and references to it must come
        // through a copy unchanged.
        Entity outside = world.CreateEntity();
        world.AddComponent(Root, Target{{}, Root, outside});  // points at itself and at an outside entity
        world.AddComponent(Marker, Target{{}, Aura, Root});
        world.AddBuffer<Hit>(Marker).Add({Aura, 3});
        // The order matters to the tests: in a copy's LinkedEntityGroup the root is at 0, the aura
        // at 1 and the marker at 2.
        Entity children[] = {Aura, Marker};
        world.MakeTemplate(Root, children);
    }
};

}  // namespace

TEST(EcsTemplate, TemplatesAreHiddenFromEveryQuery) {
    Ecs::World world;
    CreatureTemplate t(world);
    EXPECT_TRUE(world.Query().All<Health>().Build().IsEmpty());
    EXPECT_TRUE(world.Query().All<Ecs::Parent>().Build().IsEmpty());
    // Even a query that asks for the Template component itself finds nothing.
    EXPECT_TRUE(world.Query().All<Ecs::Template>().Build().IsEmpty());
    EXPECT_TRUE(world.Exists(t.Root));
    EXPECT_EQ(world.GetComponent<Health>(t.Root).Hp, 50);  // still readable directly
}

TEST(EcsTemplate, InstantiateCopiesTheGroupAndRemapsEntityFieldsInsideIt) {
    Ecs::World world;
    CreatureTemplate t(world);
    Entity outside = world.GetComponent<Target>(t.Root).Other;

    Entity a = world.Instantiate(t.Root);
    Entity b = world.Instantiate(t.Root);
    EXPECT_NE(a, b);
    EXPECT_FALSE(world.HasComponent<Ecs::Template>(a));
    // Only the root has Health and only the aura has Parent, so two instances give 2 for both
    // queries; the template's own entities would have made it 3.
    EXPECT_EQ(world.Query().All<Health>().Build().Count(), 2);
    EXPECT_EQ(world.Query().All<Ecs::Parent>().Build().Count(), 2);

    auto group = world.GetBuffer<Ecs::LinkedEntityGroup>(a);
    ASSERT_EQ(group.Length(), 3);
    EXPECT_EQ(group[0].Value, a);
    Entity aura = group[1].Value;
    Entity marker = group[2].Value;
    EXPECT_NE(aura, t.Aura);
    EXPECT_FALSE(world.HasComponent<Ecs::Template>(aura));

    // Inside the group: remapped. Outside it: kept.
    EXPECT_EQ(world.GetComponent<Target>(a).Who, a);
    EXPECT_EQ(world.GetComponent<Target>(a).Other, outside);
    EXPECT_EQ(world.GetComponent<Ecs::Parent>(aura).Value, a);
    EXPECT_EQ(world.GetComponent<Target>(marker).Who, aura);
    EXPECT_EQ(world.GetComponent<Target>(marker).Other, a);
    // References inside buffer elements are remapped too, through the fields that Hit names in
    // EntityFields.
    EXPECT_EQ(world.GetBuffer<Hit>(marker)[0].Victim, aura);
    // The template is untouched.
    EXPECT_EQ(world.GetComponent<Target>(t.Marker).Who, t.Aura);
    EXPECT_EQ(world.GetComponent<Ecs::Parent>(t.Aura).Value, t.Root);

    // Destroying an instance takes its group with it, and nothing else.
    world.DestroyEntity(a);
    EXPECT_FALSE(world.Exists(aura));
    EXPECT_FALSE(world.Exists(marker));
    EXPECT_TRUE(world.Exists(b));
    EXPECT_TRUE(world.Exists(t.Aura));
    // The one left is the aura of b.
    EXPECT_EQ(world.Query().All<Ecs::Parent>().Build().Count(), 1);
}

TEST(EcsTemplate, InstantiateOfAPlainEntityCopiesItAlone) {
    Ecs::World world;
    Entity e = world.CreateEntityWith(Health{3});
    // A plain entity acts as a group of one: the reference to itself must turn into a reference to
    // the copy.
    world.AddComponent(e, Target{{}, e, Entity::Null()});
    Entity copy = world.Instantiate(e);
    EXPECT_EQ(world.GetComponent<Health>(copy).Hp, 3);
    EXPECT_EQ(world.GetComponent<Target>(copy).Who, copy);
    world.DestroyEntity(e);
    EXPECT_THROW(world.Instantiate(e), std::logic_error);
}

TEST(EcsTemplate, ATemplateBuiltFromTemplatesIsCopiedWholeAndDestroyingTheCopySparesIt) {
    Ecs::World world;
    // A weapon template with its glow, used as a child of a creature template.
    Entity weapon = world.CreateEntityWith(Health{1});
    Entity glow = world.CreateEntityWith(Health{2}, Target{});
    world.AddComponent(glow, Target{{}, weapon, Entity::Null()});
    Entity weaponParts[] = {glow};
    world.MakeTemplate(weapon, weaponParts);
    Entity creature = world.CreateEntityWith(Health{3});
    // Names only the weapon. The glow has to be reached through the weapon's own group.
    Entity creatureParts[] = {weapon};
    world.MakeTemplate(creature, creatureParts);

    Entity copy = world.Instantiate(creature);
    auto alive = world.Query().All<Health>().Build();
    // Creature, weapon and glow of the copy; the three originals are templates and stay hidden.
    EXPECT_EQ(alive.Count(), 3);
    // Only the glow carries a Target, which makes this a way to find its copy without relying on a
    // position in a group.
    auto glows = world.Query().All<Target>().Build().ToEntityArray();
    ASSERT_EQ(glows.size(), 1u);
    Entity weaponCopy = world.GetBuffer<Ecs::LinkedEntityGroup>(copy)[1].Value;
    EXPECT_EQ(world.GetComponent<Target>(glows[0]).Who, weaponCopy);

    // If the copied weapon's group still listed the original weapon or glow, this would destroy
    // the templates as well.
    world.DestroyEntity(copy);
    EXPECT_EQ(alive.Count(), 0);
    EXPECT_TRUE(world.Exists(weapon));
    EXPECT_TRUE(world.Exists(glow));
    EXPECT_EQ(world.GetComponent<Target>(glow).Who, weapon);
}
