// Lightning strikes and damage zones in view are drawn from their templates' sprites: one instanced draw per
// template, each instance on its entity about the sprite's pivot, with the sprite's atlas cell.
#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/AoeZoneComponent.h"
#include "game/gameplay/base/LightningComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/AoeZoneSystem.h"
#include "game/gameplay/gameplay/BattleMaterials.h"
#include "game/gameplay/gameplay/LightningSystem.h"
#include "tests/game/gameplay/BattleSystemFixture.h"

namespace {

using namespace MatchTest;
using namespace Vantor::GamePlay;

TemplateData SpriteTemplate(const char* cell, float width, float height, float pivotY) {
    TemplateData data;
    data.Scale = 1.0f;
    data.ParticleDuration = 0.5f;
    data.Sprite = TemplateSprite{"effects", cell, width, height, width / 2, pivotY};
    return data;
}

class EffectDrawingTest : public BattleSystemFixture {
protected:
    void SetUp() override {
        extraTemplates.push_back({TypePrefab::LightningBig, SpriteTemplate("lightning_big_0", 80, 224, 0)});
        extraTemplates.push_back({TypePrefab::LightningRandom, SpriteTemplate("lightning_random_0", 48, 144, 0)});
        extraTemplates.push_back({TypePrefab::PoisonZone, SpriteTemplate("zone_poison_0", 128, 128, 64)});
        StartBattle();
    }
    // A strike already struck: only its visual is left, in view or not.
    Ecs::Entity Strike(TypePrefab kind, Ecs::float3 p, float radius, bool inCamera = true) {
        Core::ECS::EntityManagerEntityWriter writer(world);
        LightningSystem::CreateLighting(writer, kind, p, radius, TypeCreature::Monster, StatusComponent{}, 1);
        Ecs::Entity strike;
        for (Ecs::Entity e : world.Query().All<LightningComponent>().Build().ToEntityArray()) strike = e;
        world.SetComponent(strike, RendererComponent{inCamera, false});
        return strike;
    }
    void Zone(Ecs::float3 p, float scale, TypePrefab visual = TypePrefab::PoisonZone) {
        world.CreateEntityWith(Ecs::LocalTransform{p, Ecs::Math::Identity(), scale},
                               AoeZoneComponent{{}, 1.0f, 1.0f, 1.0f, 1.0f, TypeCreature::Monster, visual},
                               RendererComponent{true, false});
    }
    // The instanced draws of one frame of both systems.
    struct Draw {
        size_t Instances;
        std::vector<glm::mat4> Matrices;
        std::vector<glm::vec4> Cells;
    };
    std::vector<Draw> Frame() {
        renderer.BeginFrame(540, 960, {});
        Sys<AoeZoneSystem>().Render(renderer, 0);
        Sys<LightningSystem>().Render(renderer, 3);
        std::vector<Draw> draws;
        const auto& list = renderer.Draws();
        for (const auto& command : list.Commands()) {
            if (command.Kind != Engine::DrawKind::Instanced) continue;
            auto m = list.Matrices(command);
            auto c = list.FindVectors(command, "_UVRect");
            draws.push_back({command.InstanceCount, {m.begin(), m.end()}, {c.begin(), c.end()}});
        }
        renderer.EndFrame();
        return draws;
    }
    static glm::vec2 Center(const glm::mat4& m) { return {m[3].x, m[3].y}; }
    static glm::vec2 Size(const glm::mat4& m) { return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))}; }

    Engine::RecordingRenderer renderer;
};

TEST_F(EffectDrawingTest, StrikesAndZonesInViewDrawOncePerTemplateOnTheirPivots) {
    Strike(TypePrefab::LightningBig, {1, 2, 0}, 2);
    Strike(TypePrefab::LightningBig, {-3, 0, 0}, 1);
    Strike(TypePrefab::LightningRandom, {0, 5, 0}, 1);
    Strike(TypePrefab::LightningRandom, {9, 9, 0}, 1, false);  // out of view
    Zone({4, -4, 0}, 3);
    Zone({0, 0, 0}, 1, TypePrefab::None);  // a zone of no template has no look

    const auto draws = Frame();
    ASSERT_EQ(draws.size(), 3u);
    struct Expected {
        size_t Instances;
        glm::vec2 Center, Size;  // of the first instance
        const char* Cell;
    };
    // Zones first (under everything), then the two strike templates in the order they were first seen.
    const Expected expected[] = {
        {1, {4, -4}, {3, 3}, "zone_poison_0"},
        {2, {1, 2 + 2 * 2.8f / 2}, {2, 2 * 2.8f}, "lightning_big_0"},  // the bottom pivot stands on the spot
        {1, {0, 5 + 3.0f / 2}, {1, 3.0f}, "lightning_random_0"},
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(expected[i].Cell);
        EXPECT_EQ(draws[i].Instances, expected[i].Instances);
        ASSERT_EQ(draws[i].Cells.size(), expected[i].Instances);
        EXPECT_EQ(draws[i].Cells[0], BattleMaterials::CellRect("effects", expected[i].Cell));
        EXPECT_NEAR(glm::distance(Center(draws[i].Matrices[0]), expected[i].Center), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(Size(draws[i].Matrices[0]), expected[i].Size), 0.0f, 1e-4f);
    }

    // Gone strikes and zones leave nothing behind in the next frame.
    for (Ecs::Entity e : world.Query().All<LightningComponent>().Build().ToEntityArray()) world.DestroyEntity(e);
    for (Ecs::Entity e : world.Query().All<AoeZoneComponent>().Build().ToEntityArray()) world.DestroyEntity(e);
    EXPECT_TRUE(Frame().empty());
}

}  // namespace
