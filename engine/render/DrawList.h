#pragma once
// One frame's queued draws, shared by every renderer: sprite, text and particle quads already laid out,
// instanced draws split into chunks, everything sorted per camera pass by order then submission.
// All storage is kept between frames, so a steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/OrthographicCamera.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class DrawKind { Sprite, Text, Particles, Instanced };

// A corner of a textured, coloured quad in world space.
struct QuadVertex {
    glm::vec2 Position;
    glm::vec2 Uv;
    std::array<std::uint8_t, 4> Rgba;
};

// One per-instance property array of an instanced draw, stored in the list's vector or float arena.
struct PropertyRef {
    std::uint32_t NameId;
    bool IsFloat;
    std::uint32_t DataOffset;
};

struct DrawCommand {
    DrawKind Kind = DrawKind::Sprite;
    int Order = 0;
    std::uint32_t Sequence = 0;
    std::uint32_t Pass = 0;
    // The texture drawn: the sprite's, the font's, the particles', or the material's main texture.
    std::shared_ptr<const Engine::Texture> Texture;
    std::shared_ptr<const Engine::Material> Material;  // instanced draws only
    // Quads (sprite, text, particles): four vertices per quad.
    std::uint32_t VertexOffset = 0;
    std::uint32_t QuadCount = 0;
    // Instanced: matrices and property arrays of this chunk.
    std::uint32_t MatrixOffset = 0;
    std::uint32_t InstanceCount = 0;
    std::uint32_t PropertyOffset = 0;
    std::uint32_t PropertyCount = 0;
    // Which chunk of a split instanced draw this is, and how many chunks the draw made.
    std::uint32_t Chunk = 0;
    std::uint32_t ChunkCount = 1;
    // Text only: the string as given, its tint and position.
    std::uint32_t TextOffset = 0;
    std::uint32_t TextLength = 0;
    Color Tint{1.0f};
    glm::vec2 Position{0.0f};
};

class DrawList {
public:
    void Reset();
    // Starts a camera pass: draws queued from now on are seen through this camera.
    void BeginPass(const OrthographicCamera& camera);
    std::uint32_t PassCount() const { return std::uint32_t(_passes.size()); }
    const OrthographicCamera& PassCamera(std::uint32_t pass) const { return _passes[pass]; }

    // Adds a command (kind, order, pass and sequence are filled in) and returns it for filling.
    DrawCommand& Add(DrawKind kind, int order);
    void AddQuad(const QuadVertex (&corners)[4]);
    std::uint32_t NameId(std::string_view name);
    const std::string& Name(std::uint32_t id) const { return _names[id]; }

    // Sorts by pass, then order, then submission; stable for equal orders.
    void Sort();
    std::span<const std::uint32_t> SortedIndices() const { return _sorted; }

    std::span<const DrawCommand> Commands() const { return _commands; }
    std::span<const QuadVertex> Vertices() const { return _vertices; }
    std::span<const QuadVertex> Quads(const DrawCommand& command) const;
    std::span<const glm::mat4> Matrices(const DrawCommand& command) const;
    std::span<const PropertyRef> Properties(const DrawCommand& command) const;
    std::span<const glm::vec4> Vectors(const DrawCommand& command, const PropertyRef& property) const;
    std::span<const float> Floats(const DrawCommand& command, const PropertyRef& property) const;
    std::string_view Text(const DrawCommand& command) const;
    // The vector or float property of that name, empty when the draw has none.
    std::span<const glm::vec4> FindVectors(const DrawCommand& command, std::string_view name) const;
    std::span<const float> FindFloats(const DrawCommand& command, std::string_view name) const;

    // Arenas the renderer front end fills.
    std::vector<QuadVertex>& VertexArena() { return _vertices; }
    std::vector<glm::mat4>& MatrixArena() { return _matrices; }
    std::vector<glm::vec4>& VectorArena() { return _vectors; }
    std::vector<float>& FloatArena() { return _floats; }
    std::vector<PropertyRef>& PropertyArena() { return _properties; }
    std::vector<char>& TextArena() { return _text; }

private:
    std::vector<OrthographicCamera> _passes;
    std::vector<DrawCommand> _commands;
    std::vector<std::uint32_t> _sorted;
    std::vector<QuadVertex> _vertices;
    std::vector<glm::mat4> _matrices;
    std::vector<glm::vec4> _vectors;
    std::vector<float> _floats;
    std::vector<PropertyRef> _properties;
    std::vector<char> _text;
    std::vector<std::string> _names;
    std::uint32_t _sequence = 0;
};

}  // namespace Engine
