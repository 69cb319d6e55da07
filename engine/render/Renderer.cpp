/*
 * Queues the draws of a frame as commands and hands them to a concrete renderer when the frame
 * ends. BeginFrame resets the list, fixes the sizes and opens the first pass; the draw methods
 * then add commands whose offsets point into shared arenas for vertices, text, matrices and
 * properties. EndFrame sorts the commands and calls Execute. Because draws are only queued,
 * whatever a caller passes in is copied or held by shared pointer. Draw calls outside a frame are
 * dropped with a single warning per method.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ReserveGrowing.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RecordingRenderer.h"

namespace Engine {

namespace {
// Clamps before scaling, because a value above 1 would otherwise wrap around in the byte. Rounds
// to nearest: 0.5 gives 127.5, stored as 128.
std::array<std::uint8_t, 4> Pack(const Color& c) {
    auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
}  // namespace

std::unique_ptr<Renderer> Renderer::Create(RendererKind kind) {
    if (kind == RendererKind::Gl) return std::make_unique<GlRenderer>();
    return std::make_unique<RecordingRenderer>();
}

Renderer::Renderer() : _font(Font::Default()) {}

glm::ivec2 Renderer::PresentCorner() const {
    if (_presentWindow.x <= 0 || _presentWindow.y <= 0) return {0, 0};
    // Turns a top-left offset into a bottom-left one: in a window 1080 high, a frame 720 high at
    // offset 100 has its lower edge at 1080 - 100 - 720 = 260.
    return {_presentOffset.x, _presentWindow.y - _presentOffset.y - _height};
}

// An unset window counts as having no bars. Otherwise the sizes alone decide; the offset is not
// looked at.
bool Renderer::HasBars() const {
    return _presentWindow.x > 0 && _presentWindow.y > 0 &&
           (_presentWindow.x != _width || _presentWindow.y != _height);
}

void Renderer::BeginFrame(int width, int height, Color clear) {
    if (_inFrame) {
        Log::Warning("Renderer: BeginFrame inside a frame; the unfinished frame is dropped");
    }
    _list.Reset();
    _list.BeginPass(_camera);
    _width = std::max(0, width);
    _height = std::max(0, height);
    // Taken over only here, so a level set in mid-frame cannot change the size or sample count of
    // the frame being queued.
    _quality = _nextQuality;
    const float scale = QualityLevel::Preset(_quality).RenderScale;
    auto scaled = [scale](int side) {
        // A side of 101 at scale 0.75 becomes 76. The lower bound keeps a small side from rounding
        // down to nothing, while an empty side stays 0.
        return side > 0 ? std::max(1, int(std::lround(float(side) * scale))) : 0;
    };
    _renderWidth = scaled(_width);
    _renderHeight = scaled(_height);
    _inFrame = true;
    OnBeginFrame(_width, _height, clear);
}

void Renderer::EndFrame() {
    if (!_inFrame) {
        Log::Warning("Renderer: EndFrame without BeginFrame");
        return;
    }
    // Sorting has to come first, since Execute walks the sorted indices. The frame is counted only
    // once Execute has returned.
    _list.Sort();
    Execute(_list);
    _inFrame = false;
    ++_frameCount;
}

void Renderer::SetCamera(const OrthographicCamera& camera) {
    _camera = camera;
    // Between frames storing the camera is enough: BeginFrame resets the list and opens a pass
    // with the stored one.
    if (_inFrame) _list.BeginPass(camera);
}

bool Renderer::CheckInFrame(const char* what) {
    if (_inFrame) return true;
    // The method name is also the warning key, so DrawSprite and DrawText each get their own
    // single warning.
    WarnOnce(what, fmt::format("Renderer: {} outside BeginFrame/EndFrame is ignored", what));
    return false;
}

void Renderer::WarnOnce(const std::string& key, const std::string& message) {
    // The set is never emptied, so a key stays silent for the renderer's whole life, not just for
    // one frame.
    if (_warned.insert(key).second) Log::Warning(message);
}

void Renderer::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    if (!CheckInFrame("DrawSprite")) return;
    glm::vec2 size = sprite.Size * draw.Scale;
    // Corners are measured from the pivot, so the rotation below turns about it: size 2 with pivot
    // 0.5 spans -1 to 1, with pivot 0 it spans 0 to 2.
    glm::vec2 lo = -sprite.Pivot * size;
    glm::vec2 hi = lo + size;
    float c = std::cos(draw.Rotation);
    float s = std::sin(draw.Rotation);
    auto place = [&](glm::vec2 p) { return draw.Position + glm::vec2(p.x * c - p.y * s, p.x * s + p.y * c); };
    float u0 = sprite.UVRect.x, u1 = sprite.UVRect.x + sprite.UVRect.z;
    float v0 = sprite.UVRect.y, v1 = sprite.UVRect.y + sprite.UVRect.w;
    // Flipping swaps texture coordinates, not corners, so the picture mirrors inside the same
    // rectangle even when the pivot is off centre.
    if (draw.FlipX) std::swap(u0, u1);
    if (draw.FlipY) std::swap(v0, v1);
    auto rgba = Pack(draw.Tint);
    DrawCommand& command = _list.Add(DrawKind::Sprite, draw.Order);
    command.Texture = sprite.Texture ? sprite.Texture : Texture::White();
    // Read before the quad is added, so it marks this draw's first vertex.
    command.VertexOffset = std::uint32_t(_list.Vertices().size());
    command.QuadCount = 1;
    command.Tint = draw.Tint;
    command.Position = draw.Position;
    const QuadVertex quad[4] = {{place({lo.x, lo.y}), {u0, v0}, rgba},
                                {place({hi.x, lo.y}), {u1, v0}, rgba},
                                {place({hi.x, hi.y}), {u1, v1}, rgba},
                                {place({lo.x, hi.y}), {u0, v1}, rgba}};
    _list.AddQuad(quad);
}

void Renderer::DrawText(std::string_view text, glm::vec2 position, const TextStyle& style) {
    if (!CheckInFrame("DrawText")) return;
    DrawCommand& command = _list.Add(DrawKind::Text, style.Order);
    command.VertexOffset = std::uint32_t(_list.Vertices().size());
    command.Tint = style.Tint;
    command.Position = position;
    auto& chars = _list.TextArena();
    command.TextOffset = std::uint32_t(chars.size());
    command.TextLength = std::uint32_t(text.size());
    // The characters are copied because the caller's view may be gone by EndFrame.
    chars.insert(chars.end(), text.begin(), text.end());
    if (!_font) return;  // no font: the draw is kept (and recorded) but shows nothing
    command.Texture = _font->GetTexture();
    auto rgba = Pack(style.Tint);
    std::uint32_t quads = 0;
    _font->Layout(text, position, style, [&](const GlyphQuad& g) {
        const QuadVertex quad[4] = {{{g.Min.x, g.Min.y}, {g.UvMin.x, g.UvMin.y}, rgba},
                                    {{g.Max.x, g.Min.y}, {g.UvMax.x, g.UvMin.y}, rgba},
                                    {{g.Max.x, g.Max.y}, {g.UvMax.x, g.UvMax.y}, rgba},
                                    {{g.Min.x, g.Max.y}, {g.UvMin.x, g.UvMax.y}, rgba}};
        _list.AddQuad(quad);
        ++quads;
    });
    // Known only after layout, which may produce fewer quads than the text has bytes.
    command.QuadCount = quads;
}

glm::vec2 Renderer::MeasureText(std::string_view text, float size, float wrapWidth) const {
    return _font ? _font->Measure(text, size, wrapWidth) : glm::vec2(0.0f);
}

float Renderer::LineHeight(float size) const {
    return _font ? _font->LineHeight(size) : 0.0f;
}

void Renderer::DrawQuadsInstanced(const std::shared_ptr<const Material>& material,
                                  std::span<const glm::mat4> matrices, const PropertyBlock* properties,
                                  int order) {
    if (!CheckInFrame("DrawQuadsInstanced")) return;
    if (!material) {
        WarnOnce("null material", "Renderer: instanced draw without a material is ignored");
        return;
    }
    if (!HasShader(material->Shader())) {
        WarnOnce("shader:" + material->Shader(),
                 fmt::format("Renderer: no shader \"{}\" (material \"{}\"); its draws are skipped",
                             material->Shader(), material->Name()));
        return;
    }
    std::size_t count = matrices.size();
    if (properties) {
        auto limit = [&](std::string_view name, std::size_t size) {
            // An empty array sets no limit, so a cleared block does not suppress the draw.
            // Otherwise the shortest array wins: 10 matrices with arrays of 8 and 6 values draw 6
            // instances.
            if (size == 0 || size >= count) return;
            WarnOnce("short:" + material->Name() + ":" + std::string(name),
                     fmt::format("Renderer: \"{}\" has {} values for {} instances (material \"{}\"); "
                                 "drawing {} instances",
                                 name, size, count, material->Name(), size));
            count = size;
        };
        for (const auto& p : properties->Vectors()) limit(p.Name, p.Values.size());
        for (const auto& p : properties->Floats()) limit(p.Name, p.Values.size());
    }
    if (count == 0) return;

    // Division rounded up: 5000 instances need 2 chunks, one of 4096 and one of 904.
    std::uint32_t chunks = std::uint32_t((count + MAX_INSTANCES_PER_DRAW - 1) / MAX_INSTANCES_PER_DRAW);
    for (std::uint32_t chunk = 0; chunk < chunks; ++chunk) {
        std::size_t first = std::size_t(chunk) * MAX_INSTANCES_PER_DRAW;
        std::size_t n = std::min<std::size_t>(MAX_INSTANCES_PER_DRAW, count - first);
        auto& matrixArena = _list.MatrixArena();
        auto& propertyArena = _list.PropertyArena();
        DrawCommand& command = _list.Add(DrawKind::Instanced, order);
        command.Material = material;
        command.Texture = material->MainTexture();
        command.Chunk = chunk;
        command.ChunkCount = chunks;
        command.InstanceCount = std::uint32_t(n);
        command.MatrixOffset = std::uint32_t(matrixArena.size());
        ReserveGrowing(matrixArena, matrixArena.size() + n);
        matrixArena.insert(matrixArena.end(), matrices.begin() + first, matrices.begin() + first + n);
        command.PropertyOffset = std::uint32_t(propertyArena.size());
        if (!properties) continue;
        for (const auto& p : properties->Vectors()) {
            // Empty arrays were let through by the limit above and must be skipped, as slicing
            // them would run past their end. The others hold at least `count` values, so the slice
            // is in range.
            if (p.Values.empty()) continue;
            auto& arena = _list.VectorArena();
            propertyArena.push_back({_list.NameId(p.Name), false, std::uint32_t(arena.size())});
            ReserveGrowing(arena, arena.size() + n);
            // The same slice as the matrices, so entry i of a chunk's arrays belongs to its matrix
            // i.
            arena.insert(arena.end(), p.Values.begin() + first, p.Values.begin() + first + n);
        }
        for (const auto& p : properties->Floats()) {
            if (p.Values.empty()) continue;
            auto& arena = _list.FloatArena();
            // The flag marks a float array, whose offset counts in the float arena instead of the
            // vec4 one.
            propertyArena.push_back({_list.NameId(p.Name), true, std::uint32_t(arena.size())});
            ReserveGrowing(arena, arena.size() + n);
            arena.insert(arena.end(), p.Values.begin() + first, p.Values.begin() + first + n);
        }
        // Entries pushed since the offset was taken: two vec4 arrays and one float array give 3.
        command.PropertyCount = std::uint32_t(propertyArena.size() - command.PropertyOffset);
    }
}

void Renderer::DrawParticles(std::span<const Particle> particles, float size,
                             const std::shared_ptr<const Texture>& texture, int order) {
    if (!CheckInFrame("DrawParticles")) return;
    if (particles.empty()) return;
    DrawCommand& command = _list.Add(DrawKind::Particles, order);
    command.Texture = texture ? texture : Texture::White();
    command.VertexOffset = std::uint32_t(_list.Vertices().size());
    command.QuadCount = std::uint32_t(particles.size());
    // Corners lie half a size from the centre: size 0.1 reaches 0.05 each way.
    float h = size * 0.5f;
    for (const Particle& p : particles) {
        auto rgba = Pack(p.Tint);
        const QuadVertex quad[4] = {{{p.Position.x - h, p.Position.y - h}, {0.0f, 0.0f}, rgba},
                                    {{p.Position.x + h, p.Position.y - h}, {1.0f, 0.0f}, rgba},
                                    {{p.Position.x + h, p.Position.y + h}, {1.0f, 1.0f}, rgba},
                                    {{p.Position.x - h, p.Position.y + h}, {0.0f, 1.0f}, rgba}};
        _list.AddQuad(quad);
    }
}

}  // namespace Engine
