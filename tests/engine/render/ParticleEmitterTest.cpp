/*
 * Drives particle emitters with fixed time steps and checks how many particles live, how they move
 * and fade, and what reaches the renderer. Updates alone advance the simulation; drawing submits
 * the live particles as one instanced record. Expected counts follow from rate times elapsed time,
 * limited by duration and lifetime.
 */
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/RecordingRenderer.h"

namespace {

using namespace Engine;

// Ten a second for half a second gives five particles, and the one-second lifetime keeps all five
// alive together for a while.
ParticleSettings Burst() {
    ParticleSettings s;
    s.Rate = 10.0f;
    s.Lifetime = 1.0f;
    s.Speed = 2.0f;
    s.StartColor = {1, 0, 0, 1};
    s.EndColor = {0, 0, 1, 0};
    s.Duration = 0.5f;
    s.Loop = false;
    return s;
}

TEST(ParticleEmitter, EmitsAtItsRateForItsDurationThenDiesOut) {
    ParticleEmitter emitter(Burst());
    emitter.Position = {3, 4};
    emitter.Update(0.25f);
    EXPECT_EQ(emitter.Particles().size(), 2u);  // 2.5 due: two now, the half carries over
    emitter.Update(0.25f);
    // The carried half plus another 2.5 makes three more.
    EXPECT_EQ(emitter.Particles().size(), 5u);
    EXPECT_FALSE(emitter.IsEmitting());  // the half-second duration is over
    emitter.Update(0.25f);
    EXPECT_EQ(emitter.Particles().size(), 5u);
    // The first ones were born at 0.25 s: at 0.75 s they are half-way through their life.
    const Particle& oldest = emitter.Particles()[0];
    EXPECT_NEAR(glm::length(oldest.Position - glm::vec2(3, 4)), 2.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(oldest.Tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(oldest.Tint.b, 0.5f, 1e-4f);
    EXPECT_NEAR(oldest.Tint.a, 0.5f, 1e-4f);
    // At 1.75 s even the particles born at 0.5 s have outlived their second.
    emitter.Update(1.0f);
    EXPECT_TRUE(emitter.Particles().empty());

    // Play restarts an emitter whose duration had run out; 0.1 s at ten a second is one particle.
    emitter.Play();
    emitter.Update(0.1f);
    EXPECT_EQ(emitter.Particles().size(), 1u);
}

TEST(ParticleEmitter, LoopsAndNeverOutgrowsItsStorage) {
    ParticleSettings s = Burst();
    s.Loop = true;
    s.Rate = 100.0f;
    ParticleEmitter emitter(s);
    // Five seconds bring about 500 births, so staying near 100 proves that dead particles make
    // room.
    for (int i = 0; i < 300; ++i) emitter.Update(1.0f / 60.0f);
    EXPECT_TRUE(emitter.IsEmitting());
    EXPECT_LE(emitter.Particles().size(), 101u);  // rate x lifetime, plus the one being born
    EXPECT_GE(emitter.Particles().size(), 95u);
    emitter.Update(0.0f);
    emitter.Update(-1.0f);  // ignored
    EXPECT_TRUE(emitter.IsEmitting());
}

TEST(ParticleEmitter, SwitchedOffItIsNotDrawnButKeepsSimulating) {
    ParticleEmitter emitter(Burst());
    RecordingRenderer renderer;
    emitter.Update(0.2f);
    emitter.SetEnabled(false);
    renderer.BeginFrame(10, 10, Colors::BLACK);
    emitter.Draw(renderer);
    renderer.EndFrame();
    EXPECT_EQ(renderer.Count(DrawKind::Particles), 0);

    emitter.Update(0.2f);
    emitter.SetEnabled(true);
    renderer.BeginFrame(10, 10, Colors::BLACK);
    emitter.Draw(renderer);
    renderer.EndFrame();
    ASSERT_EQ(renderer.Count(DrawKind::Particles), 1);
    // 0.4 s at ten a second: without the update made while switched off there would be only two.
    EXPECT_EQ(renderer.Records()[0].InstanceCount, 4u);
    EXPECT_EQ(renderer.Records()[0].TextureName, "white");
}

}  // namespace
