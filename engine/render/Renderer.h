#pragma once
// The renderer interface: a frame is BeginFrame, camera passes of draws, EndFrame. Draws are queued and
// drawn at EndFrame, per camera pass in ascending order (equal orders in submission order). The GL
// renderer draws them with OpenGL 3.3; the recording renderer keeps them for headless runs and tests.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/OrthographicCamera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class RendererKind { Gl, Recording };

class Renderer {
public:
    // Instanced draws with more instances than this are split into several draws of at most this many.
    static constexpr std::uint32_t MAX_INSTANCES_PER_DRAW = 4096;

    // The GL renderer needs a current OpenGL 3.3 core context on this thread for its whole life.
    static std::unique_ptr<Renderer> Create(RendererKind kind);

    virtual ~Renderer() = default;
    virtual RendererKind Kind() const = 0;

    // Starts a frame of width x height pixels cleared to `clear`. The first pass uses the camera last set.
    void BeginFrame(int width, int height, Color clear);
    // Sorts and draws everything queued this frame.
    void EndFrame();
    bool InFrame() const { return _inFrame; }
    // Where finished frames go in a window of `window` drawable pixels: the frame's top-left corner at
    // `offset` (from the window's top left), the rest of the window black. Unset (a zero window), the
    // frame fills the window from its corner.
    void SetPresentArea(glm::ivec2 window, glm::ivec2 offset) {
        _presentWindow = window;
        _presentOffset = offset;
    }
    int FrameWidth() const { return _width; }
    int FrameHeight() const { return _height; }

    // The quality level (an index of QualityLevel's list; outside it, the nearest) that frames are drawn at
    // from the next BeginFrame on. A renderer made on its own draws at Medium: the frame's size, one sample.
    void SetQualityLevel(int index) { _nextQuality = QualityLevel::Nearest(index); }
    // The level of the current frame (or the last, between frames), and the size and samples of the target
    // it is drawn into: the frame's size scaled by the level (at least 1 pixel a side for a frame that
    // has pixels), stretched to the frame's size when presented.
    int FrameQualityLevel() const { return _quality; }
    int RenderWidth() const { return _renderWidth; }
    int RenderHeight() const { return _renderHeight; }
    int RenderSamples() const { return QualityLevel::Preset(_quality).Samples; }
    std::uint64_t FrameCount() const { return _frameCount; }

    // Starts a new camera pass (also between frames: it then applies to the next frame's first pass).
    void SetCamera(const OrthographicCamera& camera);
    const OrthographicCamera& Camera() const { return _camera; }

    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw);
    // `position` is the top of the first line at its left edge, centre or right edge (by alignment).
    void DrawText(std::string_view text, glm::vec2 position, const TextStyle& style);
    glm::vec2 MeasureText(std::string_view text, float size, float wrapWidth = 0.0f) const;
    float LineHeight(float size) const;
    // Instances of the unit quad (-0.5..0.5, texture 0..1) placed by `matrices`, drawn with the material's
    // shader; `properties` holds per-instance arrays in matrix order. Arrays shorter than the matrices
    // limit the draw to their length (logged once per material). Data is copied: spans may die at once.
    void DrawQuadsInstanced(const std::shared_ptr<const Material>& material,
                            std::span<const glm::mat4> matrices, const PropertyBlock* properties = nullptr,
                            int order = 0);
    // Squares of `size` world units centred on each particle, tinted by its colour.
    void DrawParticles(std::span<const Particle> particles, float size,
                       const std::shared_ptr<const Texture>& texture = nullptr, int order = 0);

    // Saves the last finished frame as a PNG (between frames: not between BeginFrame and EndFrame).
    // False, with a log line, when it cannot.
    virtual bool SaveFramePng(const std::string& path) = 0;
    // Whether a shader of this name exists.
    virtual bool HasShader(std::string_view name) const { return Shaders::IsBuiltIn(name); }

    const std::shared_ptr<Font>& GetFont() const { return _font; }
    // The queued draws of the current frame (or the last, after EndFrame, until the next BeginFrame).
    const DrawList& Draws() const { return _list; }

protected:
    Renderer();
    virtual void OnBeginFrame(int width, int height, Color clear) = 0;
    virtual void Execute(const DrawList& list) = 0;
    // The frame's lower-left corner in the window, GL style (from the bottom left), and whether the window
    // has room around the frame.
    glm::ivec2 PresentCorner() const;
    bool HasBars() const;
    // Logs a warning the first time its key comes up.
    void WarnOnce(const std::string& key, const std::string& message);

private:
    bool CheckInFrame(const char* what);

    DrawList _list;
    OrthographicCamera _camera;
    std::shared_ptr<Font> _font;
    std::set<std::string, std::less<>> _warned;
    int _width = 0;
    int _height = 0;
    int _renderWidth = 0;
    int _renderHeight = 0;
    int _quality = QualityLevel::MEDIUM;
    int _nextQuality = QualityLevel::MEDIUM;
    glm::ivec2 _presentWindow{0};
    glm::ivec2 _presentOffset{0};
    std::uint64_t _frameCount = 0;
    bool _inFrame = false;
};

}  // namespace Engine
