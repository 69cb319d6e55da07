#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/ecs/TestComponents.h"

using namespace EcsTest;
using Ecs::Entity;
using Ecs::float3;

namespace {

bool Near(const float3& a, const float3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

Entity Transformed(Ecs::World& world, float3 position, Ecs::quaternion rotation = Ecs::Math::Identity(),
                   float scale = 1.0f) {
    return world.CreateEntityWith(Ecs::LocalTransform{position, rotation, scale}, Ecs::LocalToWorld{});
}

}  // namespace

TEST(EcsTransform, WorldMatricesFollowParents) {
    Ecs::World world;
    Entity root = Transformed(world, {10, 0, 0}, Ecs::Math::RotateZ(Ecs::Math::PI / 2), 2.0f);
    Entity child = Transformed(world, {1, 0, 0});
    Entity grandChild = Transformed(world, {0, 1, 0}, Ecs::Math::Identity(), 0.5f);
    world.AddComponent(child, Ecs::Parent{root});
    world.AddComponent(grandChild, Ecs::Parent{child});
    world.Update(0.016f, 0.0);

    EXPECT_TRUE(Near(world.GetComponent<Ecs::LocalToWorld>(root).Position(), {10, 0, 0}));
    // Rotated a quarter turn and scaled by 2: local +x becomes world +y * 2.
    EXPECT_TRUE(Near(world.GetComponent<Ecs::LocalToWorld>(child).Position(), {10, 2, 0}));
    // Child's local +y is world -x, scaled by 2.
    EXPECT_TRUE(Near(world.GetComponent<Ecs::LocalToWorld>(grandChild).Position(), {8, 2, 0}));

    auto children = world.GetBuffer<Ecs::Child>(root);
    ASSERT_EQ(children.Length(), 1);
    EXPECT_EQ(children[0].Value, child);

    // Moving the root moves the whole hierarchy next frame.
    world.GetComponent<Ecs::LocalTransform>(root).Position = {0, 0, 5};
    world.Update(0.016f, 0.016);
    EXPECT_TRUE(Near(world.GetComponent<Ecs::LocalToWorld>(grandChild).Position(), {-2, 2, 5}));

    // Children lists follow the links; an orphan is placed as a root.
    world.RemoveComponent<Ecs::Parent>(grandChild);
    world.DestroyEntity(root);
    world.Update(0.016f, 0.032);
    EXPECT_EQ(world.GetBuffer<Ecs::Child>(child).Length(), 0);
    EXPECT_TRUE(Near(world.GetComponent<Ecs::LocalToWorld>(child).Position(), {1, 0, 0}));
    EXPECT_TRUE(Near(world.GetComponent<Ecs::LocalToWorld>(grandChild).Position(), {0, 1, 0}));
}
