/*
 * Queues one frame's draws as commands that refer to ranges in shared flat arrays, then sorts
 * indices rather than the commands themselves. Reset starts a frame, BeginPass and Add fill it,
 * and Sort must run after the last Add. The lookups turn a command's offsets and counts into
 * spans, which stay valid until the arrays grow or are cleared.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Engine {

// Clearing keeps the vectors' capacity. _names is left out, so ids from NameId stay valid from
// frame to frame.
void DrawList::Reset() {
    _passes.clear();
    _commands.clear();
    _sorted.clear();
    _vertices.clear();
    _matrices.clear();
    _vectors.clear();
    _floats.clear();
    _properties.clear();
    _text.clear();
    _sequence = 0;
}

void DrawList::BeginPass(const OrthographicCamera& camera) {
    _passes.push_back(camera);
}

// The reference points into _commands and may dangle after the next Add, so fill the command
// before then.
DrawCommand& DrawList::Add(DrawKind kind, int order) {
    // A draw queued before any BeginPass gets a default camera; without it the pass index below
    // would wrap around.
    if (_passes.empty()) _passes.emplace_back();
    DrawCommand& command = _commands.emplace_back();
    command.Kind = kind;
    command.Order = order;
    command.Sequence = _sequence++;
    command.Pass = std::uint32_t(_passes.size() - 1);
    return command;
}

void DrawList::AddQuad(const QuadVertex (&corners)[4]) {
    _vertices.insert(_vertices.end(), corners, corners + 4);
}

std::uint32_t DrawList::NameId(std::string_view name) {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) return std::uint32_t(i);
    }
    _names.emplace_back(name);
    return std::uint32_t(_names.size() - 1);
}

void DrawList::Sort() {
    _sorted.resize(_commands.size());
    // The indices start over on every call, so Sort may run again after more draws are added.
    for (std::size_t i = 0; i < _sorted.size(); ++i) _sorted[i] = std::uint32_t(i);
    // The sequence makes the key unique, so an unstable sort (which needs no buffer) keeps submission order.
    std::sort(_sorted.begin(), _sorted.end(), [this](std::uint32_t a, std::uint32_t b) {
        const DrawCommand& x = _commands[a];
        const DrawCommand& y = _commands[b];
        if (x.Pass != y.Pass) return x.Pass < y.Pass;
        if (x.Order != y.Order) return x.Order < y.Order;
        return x.Sequence < y.Sequence;
    });
}

std::span<const QuadVertex> DrawList::Quads(const DrawCommand& command) const {
    // The offset counts vertices, the count quads: offset 8 with 2 quads gives vertices 8 to 15.
    return std::span<const QuadVertex>(_vertices).subspan(command.VertexOffset, command.QuadCount * 4);
}

std::span<const glm::mat4> DrawList::Matrices(const DrawCommand& command) const {
    return std::span<const glm::mat4>(_matrices).subspan(command.MatrixOffset, command.InstanceCount);
}

std::span<const PropertyRef> DrawList::Properties(const DrawCommand& command) const {
    return std::span<const PropertyRef>(_properties).subspan(command.PropertyOffset, command.PropertyCount);
}

std::span<const glm::vec4> DrawList::Vectors(const DrawCommand& command, const PropertyRef& property) const {
    // DataOffset means a place in _vectors or in _floats depending on IsFloat, so the wrong kind
    // yields an empty span.
    if (property.IsFloat) return {};
    return std::span<const glm::vec4>(_vectors).subspan(property.DataOffset, command.InstanceCount);
}

std::span<const float> DrawList::Floats(const DrawCommand& command, const PropertyRef& property) const {
    if (!property.IsFloat) return {};
    return std::span<const float>(_floats).subspan(property.DataOffset, command.InstanceCount);
}

std::string_view DrawList::Text(const DrawCommand& command) const {
    if (command.TextLength == 0) return {};
    return std::string_view(_text.data() + command.TextOffset, command.TextLength);
}

std::span<const glm::vec4> DrawList::FindVectors(const DrawCommand& command, std::string_view name) const {
    for (const PropertyRef& property : Properties(command)) {
        if (!property.IsFloat && _names[property.NameId] == name) return Vectors(command, property);
    }
    return {};
}

std::span<const float> DrawList::FindFloats(const DrawCommand& command, std::string_view name) const {
    for (const PropertyRef& property : Properties(command)) {
        if (property.IsFloat && _names[property.NameId] == name) return Floats(command, property);
    }
    return {};
}

}  // namespace Engine
