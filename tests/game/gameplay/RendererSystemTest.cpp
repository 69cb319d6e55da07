/*
 * Checks how the camera view decides what is drawn. The system tests each entity's position
 * against the six view planes, stores the answer in its RendererComponent and marks a change
 * there. Where the entity has a sprite or particle object, it then switches that object and clears
 * the mark. The mark starts out set, so the first update reaches the objects even if the flag
 * itself stays the same.
 */
#include "game/gameplay/gameplay/RendererSystem.h"

#include <gtest/gtest.h>

#include "game/gameplay/base/ParticleRendererObject.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/SpriteRendererObject.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

using namespace MatchTest;
using namespace Vantor::GamePlay;

namespace {

// A view 5 units high each way and 2.5 wide each way round the origin, seeing z from -9.7 to 990.
Engine::OrthographicCamera View() {
    Engine::OrthographicCamera camera;
    camera.Size = 5;
    camera.Aspect = 0.5f;
    camera.Position = {0, 0, -10};
    return camera;
}

class RendererSystemTest : public BattleSystemFixture {
protected:
    void SetUp() override {
        StartBattle();
        // A fixed camera makes the visible area known, so the positions used in the tests can be
        // judged by hand.
        Sys<RendererSystem>().SetCamera(View());
    }
    Ecs::Entity Drawn(Ecs::float3 p) {
        return world.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), 1.0f}, Ecs::LocalToWorld{},
                                      RendererComponent::Default());
    }
    RendererComponent Flag(Ecs::Entity e) { return world.GetComponent<RendererComponent>(e); }
    // Writes just the local transform. For an entity without a parent that is enough for the next
    // run to see it move.
    void Move(Ecs::Entity e, Ecs::float3 p) { world.GetComponent<Ecs::LocalTransform>(e).Position = p; }
};

}  // namespace

TEST(VisibilityTest, APointIsInsideWhenOnOrInsideAllSixPlanes) {
    struct Case {
        Ecs::float3 P;
        bool Visible;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},          {{2.5f, 0, 0}, true},   {{-2.5f, -5, 0}, true},  // on the planes
        {{2.51f, 0, 0}, false},     {{-2.51f, 0, 0}, false}, {{0, 5.01f, 0}, false},
        {{0, -5.01f, 0}, false},    {{0, 0, -9.8f}, false},  // before the near plane
        {{0, 0, 989}, true},        {{0, 0, 991}, false},    // beyond the far plane
    };
    const auto planes = View().FrustumPlanes();
    for (const Case& c : cases)
        EXPECT_EQ(RendererSystem::IsVisible(planes, c.P), c.Visible) << c.P.x << " " << c.P.y << " " << c.P.z;
}

TEST_F(RendererSystemTest, CompanionRenderersFollowTheFlagFromTheFirstUpdate) {
    Ecs::Entity arrow = Drawn({3.5f, 0, 0});  // starts off screen
    auto sprite = std::make_shared<SpriteRendererObject>();
    // The test keeps its own pointer to the object given to the world, so it can read and change
    // Enabled directly.
    world.AddComponentObject(arrow, sprite);
    Ecs::Entity aura = Drawn({0, 1, 0});
    auto particles = std::make_shared<ParticleRendererObject>();
    // Starts against the expected result, so the first update has to switch it on. The sprite is
    // the opposite case, off screen with its flag already false, and relies on the initial change
    // mark.
    particles->Enabled = false;
    world.AddComponentObject(aura, particles);

    Run<RendererSystem>(0.1f);
    EXPECT_FALSE(sprite->Enabled);
    EXPECT_FALSE(Flag(arrow).InCamera);
    EXPECT_FALSE(Flag(arrow).HasInCameraChanged);
    EXPECT_TRUE(particles->Enabled);
    EXPECT_TRUE(Flag(aura).InCamera);

    Move(arrow, {2.0f, 0, 0});
    Run<RendererSystem>(0.1f);
    EXPECT_TRUE(sprite->Enabled);
    Move(arrow, {0, -6, 0});
    // Forced on, so the false below can only come from the update that saw the arrow leave the
    // view at y -6.
    sprite->Enabled = true;
    Run<RendererSystem>(0.1f);
    EXPECT_FALSE(sprite->Enabled);
    // Unchanged flags leave the renderers alone.
    sprite->Enabled = true;
    Run<RendererSystem>(0.1f);
    EXPECT_TRUE(sprite->Enabled);
}

TEST_F(RendererSystemTest, ACreatureKeepsItsChangeMarkAndAChildIsTestedAtItsWorldPosition) {
    Ecs::Entity creature = Drawn({0, 0, 0});
    Ecs::Entity parent = Drawn({10, 0, 0});
    // An aura whose own offset is inside the view but whose world position is not.
    Ecs::Entity child = world.CreateEntityWith(Ecs::LocalTransform{{0, 0, 0}, Ecs::Math::Identity(), 1.0f},
                                               Ecs::LocalToWorld{Ecs::Math::TRS({10, 0, 0}, Ecs::Math::Identity(), 1.0f)},
                                               Ecs::Parent{parent}, RendererComponent::Default());
    Run<RendererSystem>(0.1f);
    EXPECT_TRUE(Flag(creature).InCamera);
    // Only switching a companion object clears the mark. Code that reads it on such a creature
    // can't take it as news of the last update.
    EXPECT_TRUE(Flag(creature).HasInCameraChanged);  // nothing to switch
    EXPECT_FALSE(Flag(parent).InCamera);
    EXPECT_FALSE(Flag(child).InCamera);
}

TEST_F(RendererSystemTest, WithoutACameraNoFlagChanges) {
    Sys<RendererSystem>().SetCamera(std::nullopt);
    // At the origin it would be visible with a camera, so the unchanged flag shows that the update
    // was skipped.
    Ecs::Entity e = Drawn({0, 0, 0});
    Run<RendererSystem>(0.1f);
    EXPECT_FALSE(Flag(e).InCamera);
    EXPECT_TRUE(Flag(e).HasInCameraChanged);
}
