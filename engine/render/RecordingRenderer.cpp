/*
 * Flattens a sorted draw list into records that can be inspected without a GPU. Execute writes one
 * record per command, following the sorted indices. The records borrow text, matrices and quads
 * from the list instead of copying them, and look up named properties through it on demand.
 */
#include "engine/render/RecordingRenderer.h"

#include "engine/core/Log.h"

namespace Engine {

std::span<const glm::vec4> DrawRecord::Vectors(std::string_view name) const {
    return List->FindVectors(*Command, name);
}

std::span<const float> DrawRecord::Floats(std::string_view name) const {
    return List->FindFloats(*Command, name);
}

bool RecordingRenderer::SaveFramePng(const std::string& path) {
    Log::Warning("Renderer: headless frames have no pixels; \"{}\" not written", path);
    return false;
}

int RecordingRenderer::Count(DrawKind kind) const {
    int n = 0;
    // The comparison adds 1 or 0; each chunk of a split draw counts separately.
    for (const auto& record : _records) n += record.Kind == kind;
    return n;
}

void RecordingRenderer::OnBeginFrame(int, int, Color clear) {
    // The base class has already reset the list the old records point into, so they must go now.
    _records.clear();
    _clearColor = clear;
    ++_clears;
}

void RecordingRenderer::Execute(const DrawList& list) {
    _records.clear();
    for (std::uint32_t index : list.SortedIndices()) {
        const DrawCommand& c = list.Commands()[index];
        DrawRecord r{};
        r.Kind = c.Kind;
        r.Order = c.Order;
        r.Pass = c.Pass;
        // Draws without a material are reported under the sprite shader.
        r.Shader = c.Material ? std::string_view(c.Material->Shader()) : Shaders::SPRITE;
        if (c.Material) r.MaterialName = c.Material->Name();
        if (c.Texture) r.TextureName = c.Texture->Name();
        r.InstanceCount = c.Kind == DrawKind::Instanced ? c.InstanceCount : c.QuadCount;
        r.Chunk = c.Chunk;
        r.ChunkCount = c.ChunkCount;
        r.Text = list.Text(c);
        r.Tint = c.Tint;
        r.Position = c.Position;
        r.Matrices = list.Matrices(c);
        r.Quads = list.Quads(c);
        r.List = &list;
        r.Command = &c;
        _records.push_back(r);
    }
}

}  // namespace Engine
