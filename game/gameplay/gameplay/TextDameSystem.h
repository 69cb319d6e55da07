#pragma once
// TextDameSystem: the floating damage numbers. Each frame it ages every number, lays out its glyphs (rising
// 0.1 over its one-second life), removes the expired ones and keeps the frame's glyph instances, which
// Render draws with one instanced draw per glyph kind from the glyph atlas.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/monster/DameInfo.h"

namespace Vantor::GamePlay {

class TextDameSystem : public Ecs::System {
public:
    static constexpr int GLYPH_BLOCK = 10;
    static constexpr int GLYPH_CRITICAL = 11;
    static constexpr int GLYPH_KINDS = 12;
    static constexpr float LIFETIME = 1.0f;  // seconds
    static constexpr float RISE = 0.1f;      // world units over the lifetime

    // One frame's glyph instances, in step: matrix, colour and glyph index of each.
    struct Glyphs {
        std::vector<glm::mat4> Matrices;
        std::vector<glm::vec4> Colors;
        std::vector<int> Indices;
        void Clear();
        void AddInstance(const Ecs::float3& position, float offset, float size, const glm::vec4& color,
                         int index);
    };

    // A number for `info` at `position`: an instance of the Empty template; nothing without it.
    static void SpawnTextDame(Ecs::EntityCommandBuffer& ecb, const Ecs::float3& position,
                              const Monster::DameInfo& info);
    // The same from a parallel job: a bare new entity.
    static void SpawnTextDame(const Ecs::ParallelWriter& writer, int sortKey, const Ecs::float3& position,
                              const Monster::DameInfo& info);
    // Appends the glyphs of one number at `position` with glyph size `size`: the digits right to left from
    // the position (red on a critical hit, then the white critical mark), or the block mark alone.
    static void BuildTextDameVisual(const Monster::DameInfo& info, const Ecs::float3& position, float size,
                                    Glyphs& glyphs);

    // The glyph instances of the last update.
    const Glyphs& FrameGlyphs() const { return _glyphs; }
    // Draws the last update's glyphs: one instanced draw per glyph kind present, in index order.
    void Render(Engine::Renderer& renderer, int order);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _numbers;
    Glyphs _glyphs;
    // Render's per-kind working lists and property block, kept so a steady frame allocates nothing.
    std::vector<glm::mat4> _kindMatrices;
    std::vector<glm::vec4> _kindColors;
    std::vector<float> _kindIndices;
    Engine::PropertyBlock _properties;
};

}  // namespace Vantor::GamePlay
