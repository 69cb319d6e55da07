#pragma once
// The OpenGL 3.3 core renderer (through libepoxy). Needs a current GL context on the calling thread for
// its whole life: the app's window makes one before creating it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class GlRenderer : public Renderer {
public:
    // SaveFramePng works between frames, also after the frame was presented.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    RendererKind Kind() const override { return RendererKind::Gl; }
    bool SaveFramePng(const std::string& path) override;
    bool HasShader(std::string_view name) const override;
    // False when the context is older than 3.3 or a built-in shader failed to build (logged).
    bool IsReady() const { return _ready; }
    // Samples per pixel the current (or last) frame is drawn with: the level's, or fewer where the GL
    // offers fewer; 0 when it is not multisampled.
    int TargetSamples() const { return _targetSamples; }

protected:
    void OnBeginFrame(int width, int height, Color clear) override;
    void Execute(const DrawList& list) override;

private:
    // A per-instance input of an instanced shader, read from the property of the same name.
    struct InstanceInput {
        std::string Name;
        int Location;
        int Components;  // 4 for vec4, 1 for float
        glm::vec4 Default;
    };
    struct Program {
        unsigned int Id = 0;
        int ViewProjection = -1;
        int MainTex = -1;
        std::vector<InstanceInput> Inputs;
    };

    bool BuildProgram(std::string_view name, const char* vertex, const char* fragment);
    unsigned int TextureId(const std::shared_ptr<const Texture>& texture);
    void FlushQuads();
    void DrawInstanced(const DrawList& list, const DrawCommand& command);
    void UsePass(const DrawList& list, std::uint32_t pass);
    bool EnsureTarget(int width, int height, int samples);
    void DropMultisampleTarget();
    // Copies the frame target into the bound draw framebuffer's rectangle, stretched when sizes differ.
    void CopyFrameTo(glm::ivec2 corner, int width, int height);

    std::map<std::string, Program, std::less<>> _programs;
    struct TextureEntry {
        std::weak_ptr<const Texture> Owner;
        unsigned int Id;
    };
    std::map<const Texture*, TextureEntry> _textures;
    std::vector<std::uint8_t> _uploadScratch;

    unsigned int _quadVao = 0;
    unsigned int _quadVbo = 0;
    unsigned int _quadIbo = 0;
    unsigned int _instanceVao = 0;
    unsigned int _cornerVbo = 0;
    unsigned int _instanceVbo = 0;
    std::size_t _instanceCapacity = 0;
    // Frames are drawn into this target (at the quality level's size) and copied to the window, so the
    // last one can be read back whenever no frame is in progress, even after it was presented.
    unsigned int _frameBuffer = 0;
    unsigned int _colorBuffer = 0;
    int _targetWidth = 0;
    int _targetHeight = 0;
    // At a multisampled level frames are drawn here instead and resolved into the target above.
    unsigned int _multisampleFrameBuffer = 0;
    unsigned int _multisampleColorBuffer = 0;
    int _targetSamples = 0;
    int _maxSamples = 0;
    bool _onTarget = false;  // this frame is drawn into the target (not straight into the window)

    std::vector<QuadVertex> _batch;
    const Texture* _batchTexture = nullptr;
    unsigned int _batchTextureId = 0;
    glm::mat4 _viewProjection{1.0f};
    std::uint32_t _pass = ~0u;

    int _width = 0;
    int _height = 0;
    bool _hasContext = false;
    bool _ready = false;
    bool _frameDrawn = false;
};

}  // namespace Engine
