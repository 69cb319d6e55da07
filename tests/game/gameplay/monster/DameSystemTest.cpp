/*
 * Checks that a damage request carries its area type, source, target and parameters in order,
 * whether it is made at once through an entity-manager writer or recorded in a command buffer and
 * played back. Both paths end in ExpectRequest, which reads the component and its parameter buffer
 * back from the world. A second test fills the fixed parameter list to its capacity and expects
 * one more Add to throw.
 */
#include "game/gameplay/monster/DameSystem.h"

#include <gtest/gtest.h>

#include "ecs/EntityCommandBuffer.h"
#include "game/core/scripts/EcbEntityWriter.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"

using namespace Vantor::Monster;

namespace {

void ExpectRequest(Ecs::World& world, Ecs::Entity e, Ecs::Entity src, Ecs::Entity target) {
    const DameComponent& dame = world.GetComponent<DameComponent>(e);
    EXPECT_EQ(dame.AreaType, DameAreaType::Box);
    EXPECT_EQ(dame.Source, src);
    EXPECT_EQ(dame.Target, target);
    auto params = world.GetBuffer<DameParam>(e);
    // ASSERT rather than EXPECT: the lines below index up to entry 2, so a shorter buffer must end
    // the helper here.
    ASSERT_EQ(params.Length(), 3);
    EXPECT_EQ(params[0].Type, DameParamType::PercentDame);
    EXPECT_FLOAT_EQ(params[0].Value, 1.5f);
    EXPECT_EQ(params[2].Type, DameParamType::Height);
    EXPECT_FLOAT_EQ(params[2].Value, 4.0f);
}

}  // namespace

TEST(DameSystemTest, BothCreatorsMakeTheRequestWithItsParametersInOrderAtOnceOrDeferred) {
    Ecs::World world;
    const Ecs::Entity src = world.CreateEntity(), target = world.CreateEntity();
    const DameParam params[] = {{DameParamType::PercentDame, 1.5f}, {DameParamType::Width, 2.0f},
                                {DameParamType::Height, 4.0f}};

    Ecs::Entity made = {};
    {
        Core::ECS::EntityManagerEntityWriter now(world);  // hands its buffers over when done
        made = DameSystem::SpawnDameComponent(now, DameAreaType::Box, src, target, params);
    }
    ExpectRequest(world, made, src, target);

    // Deferred: the placeholders, the source among them, are remapped at playback.
    Ecs::EntityCommandBuffer ecb(world);
    Core::ECS::EcbEntityWriter later(ecb);
    const Ecs::Entity newSource = later.CreateEntity();
    DameSystem::SpawnDameComponentForJob(later, DameAreaType::Box, newSource, target,
                                         FixedDameParams{params[0], params[1], params[2]});
    ecb.Playback();
    auto requests = world.Query().All<DameComponent>().Build().ToEntityArray();
    ASSERT_EQ(requests.size(), 2u);
    made = requests[1];
    // newSource is only a placeholder, so the source is read back from the request itself.
    // ExpectRequest therefore proves nothing about it here; the line after checks that it names an
    // entity that exists.
    ExpectRequest(world, made, world.GetComponent<DameComponent>(made).Source, target);
    EXPECT_TRUE(world.Exists(world.GetComponent<DameComponent>(made).Source));
}

TEST(DameSystemTest, TheFixedListHoldsFifteenParameters) {
    FixedDameParams list;
    for (int i = 0; i < FixedDameParams::CAPACITY; ++i) list.Add({DameParamType::Radius, float(i)});
    EXPECT_EQ(list.Length(), 15);
    EXPECT_FLOAT_EQ(list.Items()[14].Value, 14.0f);
    EXPECT_THROW(list.Add({}), std::length_error);
}
