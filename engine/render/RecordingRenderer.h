#pragma once
// The headless renderer: draws nothing and keeps a record of every draw of the last frame, for tests
// and headless runs.
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

// One draw as the GPU would get it (a split instanced draw gives one record per chunk). Views point
// into the renderer's frame storage and stay valid until the next BeginFrame.
struct DrawRecord {
    DrawKind Kind;
    int Order;
    std::uint32_t Pass;
    std::string_view Shader;
    std::string_view MaterialName;  // empty for sprites, text and particles
    std::string_view TextureName;   // empty when nothing is bound (text without a font)
    // Instances for instanced draws; quads for sprites (1), text (visible glyphs) and particles.
    std::uint32_t InstanceCount;
    std::uint32_t Chunk;
    std::uint32_t ChunkCount;
    std::string_view Text;
    Color Tint;
    glm::vec2 Position;
    std::span<const glm::mat4> Matrices;
    std::span<const QuadVertex> Quads;

    std::span<const glm::vec4> Vectors(std::string_view name) const;
    std::span<const float> Floats(std::string_view name) const;

    const DrawList* List;
    const DrawCommand* Command;
};

class RecordingRenderer : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::Recording; }
    // Headless frames have no pixels: logs and returns false.
    bool SaveFramePng(const std::string& path) override;

    // The last ended frame's draws in drawing order.
    std::span<const DrawRecord> Records() const { return _records; }
    int Count(DrawKind kind) const;
    int ClearCount() const { return _clears; }
    Color ClearColor() const { return _clearColor; }

protected:
    void OnBeginFrame(int width, int height, Color clear) override;
    void Execute(const DrawList& list) override;

private:
    std::vector<DrawRecord> _records;
    Color _clearColor{0.0f};
    int _clears = 0;
};

}  // namespace Engine
