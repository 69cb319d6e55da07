/*
 * Draws a sorted DrawList with OpenGL into an offscreen frame target and copies the result to the
 * window. The constructor builds the programs and buffers and sets _ready, without which frames
 * pass with nothing drawn. OnBeginFrame sizes and clears the target; Execute then walks the sorted
 * commands, gathering quads of the same texture and camera into _batch and drawing instanced
 * chunks one by one. The finished image stays in _frameBuffer, where SaveFramePng can read it
 * after the frame. GL calls need the context to be current.
 */
#include "engine/render/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Largest number of quads in one draw call. It sizes the vertex buffer, the index buffer and
// _batch alike: 65536 vertices and 98304 indices.
constexpr std::size_t MAX_BATCH_QUADS = 16384;

// Quad corners are already in world space, so only the camera matrix is applied.
const char* SPRITE_VS = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProjection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    gl_Position = u_ViewProjection * vec4(a_Position, 0.0, 1.0);
    v_Uv = a_Uv;
    v_Color = a_Color;
}
)";

// Used by all three programs, so every vertex shader here must output v_Uv and v_Color.
const char* TEXTURED_FS = R"(#version 330 core
uniform sampler2D _MainTex;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv) * v_Color; }
)";

// The corner runs from -0.5 to 0.5, so adding 0.5 gives 0 to 1 across the cell. With _UVRect
// (0.25, 0.5, 0.25, 0.5) the upper right corner reads (0.5, 1.0). The matrix takes locations 1 to
// 4, which is why the properties start at 5.
const char* ATLAS_UV_RECT_VS = R"(#version 330 core
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in mat4 i_Model;
layout(location = 5) in vec4 _UVRect;
layout(location = 6) in vec4 _ColorTint;
uniform mat4 u_ViewProjection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    gl_Position = u_ViewProjection * i_Model * vec4(a_Corner, 0.0, 1.0);
    v_Uv = _UVRect.xy + (a_Corner + 0.5) * _UVRect.zw;
    v_Color = _ColorTint;
}
)";

// Picks the cell by a float index: adding 0.5 before the cut rounds it, so 2.9999 gives cell 3,
// and the clamp keeps it inside the 32 entries of _Cells.
const char* GLYPH_INDEX_VS = R"(#version 330 core
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in mat4 i_Model;
layout(location = 6) in vec4 _ColorTint;
layout(location = 7) in float _Index;
uniform mat4 u_ViewProjection;
uniform vec4 _Cells[32];
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 cell = _Cells[clamp(int(_Index + 0.5), 0, 31)];
    gl_Position = u_ViewProjection * i_Model * vec4(a_Corner, 0.0, 1.0);
    v_Uv = cell.xy + (a_Corner + 0.5) * cell.zw;
    v_Color = _ColorTint;
}
)";

// Returns 0 after logging when compilation fails; otherwise the caller must delete the shader.
unsigned int Compile(GLenum type, const char* source, std::string_view name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error("Renderer: shader \"{}\" does not compile: {}", name, info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The value every instance reads when a draw does not supply the property: the whole texture, a
// white tint, and zero for the rest, so a missing _Index selects cell 0.
glm::vec4 DefaultFor(std::string_view name) {
    if (name == "_UVRect") return {0.0f, 0.0f, 1.0f, 1.0f};
    if (name == "_ColorTint") return {1.0f, 1.0f, 1.0f, 1.0f};
    return {0.0f, 0.0f, 0.0f, 0.0f};
}
}  // namespace

GlRenderer::GlRenderer() {
    if (!SDL_GL_GetCurrentContext()) {
        Log::Error("Renderer: no current OpenGL context; nothing will be drawn");
        return;
    }
    // Set before the version check, so it records that a context existed and not that the renderer
    // is usable; _ready says that.
    _hasContext = true;
    int version = epoxy_gl_version();
    // The version is major * 10 + minor, so 33 is 3.3. OpenGL ES is turned down whatever its
    // number, because the shaders are written for desktop GLSL.
    if (version < 33 || !epoxy_is_desktop_gl()) {
        Log::Error("Renderer: OpenGL 3.3 core is needed, the context offers {}.{}; nothing will be drawn",
                   version / 10, version % 10);
        return;
    }
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("Renderer: OpenGL {}.{} on {}", version / 10, version % 10, rendererName ? rendererName : "?");

    bool built = BuildProgram(Shaders::SPRITE, SPRITE_VS, TEXTURED_FS);
    // The build call stands before && so it runs even after an earlier failure, and one start logs
    // the errors of every shader.
    built = BuildProgram(Shaders::ATLAS_UV_RECT, ATLAS_UV_RECT_VS, TEXTURED_FS) && built;
    built = BuildProgram(Shaders::GLYPH_INDEX, GLYPH_INDEX_VS, TEXTURED_FS) && built;

    // Sprite, text and particle quads: a streamed vertex buffer and a fixed index buffer.
    glGenVertexArrays(1, &_quadVao);
    // The attribute layout and the index buffer binding set below are stored in this vertex array,
    // so FlushQuads need not set them again.
    glBindVertexArray(_quadVao);
    glGenBuffers(1, &_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(MAX_BATCH_QUADS * 4 * sizeof(QuadVertex)), nullptr,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, Uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, Rgba)));
    std::vector<std::uint32_t> indices(MAX_BATCH_QUADS * 6);
    for (std::uint32_t q = 0; q < MAX_BATCH_QUADS; ++q) {
        // Two triangles share the diagonal from corner 0 to corner 2, so corners must be given in
        // order around the quad. Quad 1 uses vertices 4, 5, 6 and 4, 6, 7.
        const std::uint32_t quad[6] = {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &_quadIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);

    // Instanced quads: a fixed unit quad (two triangles) and a streamed per-instance buffer.
    glGenVertexArrays(1, &_instanceVao);
    glBindVertexArray(_instanceVao);
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &_cornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // No attribute points into this buffer yet: the offsets depend on the instance count, so
    // DrawInstanced sets them per chunk.
    glGenBuffers(1, &_instanceVbo);
    glBindVertexArray(0);

    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);

    _batch.reserve(MAX_BATCH_QUADS * 4);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) Log::Error("Renderer: GL error {:#x} while setting up", unsigned(error));
    // One failed shader or any GL error during set-up turns off all drawing. FlushQuads relies on
    // this when it looks up the sprite program without a test.
    _ready = built && error == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
    // Without the context the GL objects are gone already (and calling GL would not be safe).
    if (!_hasContext || !SDL_GL_GetCurrentContext()) return;
    for (auto& [name, program] : _programs) glDeleteProgram(program.Id);
    for (auto& [key, entry] : _textures) glDeleteTextures(1, &entry.Id);
    const GLuint buffers[4] = {_quadVbo, _quadIbo, _cornerVbo, _instanceVbo};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[2] = {_quadVao, _instanceVao};
    glDeleteVertexArrays(2, arrays);
    if (_frameBuffer) glDeleteFramebuffers(1, &_frameBuffer);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    DropMultisampleTarget();
}

// Makes the single-sample frame target, and a multisampled one beside it when asked. False means
// there is no frame target at all; trouble with multisampling alone still returns true, and the
// frame is drawn without it.
bool GlRenderer::EnsureTarget(int width, int height, int samples) {
    const bool sized = _frameBuffer && width == _targetWidth && height == _targetHeight;
    if (!sized) {
        if (!_frameBuffer) glGenFramebuffers(1, &_frameBuffer);
        if (!_colorBuffer) glGenRenderbuffers(1, &_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: cannot make a {}x{} frame target", width, height);
            // A size of 0 matches no real request, so the next frame tries again instead of taking
            // the incomplete target for a good one.
            _targetWidth = _targetHeight = 0;
            return false;
        }
        _targetWidth = width;
        _targetHeight = height;
    }

    // The multisampled target follows the frame target's size; a level without samples lets it go.
    const int wanted = std::min(samples, _maxSamples);
    if (wanted < samples && samples > 0)
        WarnOnce("samples", fmt::format("Renderer: this GL offers at most {} samples per pixel, not {}",
                                        _maxSamples, samples));
    // One sample per pixel is the same as no multisampling, so 0 and 1 both end here.
    if (wanted <= 1) {
        DropMultisampleTarget();
        return true;
    }
    // Reused only if the size was unchanged on entry: _targetWidth already holds the new size by
    // now, so the comparison has to come from before the update.
    if (sized && _multisampleFrameBuffer && _targetSamples == wanted) return true;
    if (!_multisampleFrameBuffer) glGenFramebuffers(1, &_multisampleFrameBuffer);
    if (!_multisampleColorBuffer) glGenRenderbuffers(1, &_multisampleColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _multisampleColorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampleFrameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _multisampleColorBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        WarnOnce("multisample", fmt::format("Renderer: cannot make a {}x{} target of {} samples; drawing "
                                            "without multisampling",
                                            width, height, wanted));
        // Clearing the handles matters as much as freeing them, since OnBeginFrame and Execute
        // test _multisampleFrameBuffer to decide where to draw and whether to resolve.
        DropMultisampleTarget();
        return true;
    }
    _targetSamples = wanted;
    return true;
}

// Works on a half-made target too, as each handle is tested by itself.
void GlRenderer::DropMultisampleTarget() {
    if (_multisampleFrameBuffer) glDeleteFramebuffers(1, &_multisampleFrameBuffer);
    if (_multisampleColorBuffer) glDeleteRenderbuffers(1, &_multisampleColorBuffer);
    _multisampleFrameBuffer = 0;
    _multisampleColorBuffer = 0;
    _targetSamples = 0;
}

// Compiles and links one shader pair and stores it under its name with the per-instance inputs it
// reads. On failure nothing is stored, so HasShader stays false for that name.
bool GlRenderer::BuildProgram(std::string_view name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion and live as long as the program, so they can
    // be let go before the link status is read.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(id, sizeof info, nullptr, info);
        Log::Error("Renderer: shader \"{}\" does not link: {}", name, info);
        glDeleteProgram(id);
        return false;
    }
    Program program;
    program.Id = id;
    program.ViewProjection = glGetUniformLocation(id, "u_ViewProjection");
    program.MainTex = glGetUniformLocation(id, "_MainTex");
    // Every active input but the quad corner and the model matrix is a per-instance property.
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        char attribute[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(id, GLuint(i), sizeof attribute, nullptr, &size, &type, attribute);
        std::string_view attributeName(attribute);
        // The leading underscore separates properties from a_Corner, i_Model and the sprite
        // attributes; the sprite program therefore ends up with no inputs.
        if (!attributeName.starts_with('_')) continue;
        // Just float and vec4 can be streamed, matching the list's two property arenas; other
        // types are passed over.
        int components = type == GL_FLOAT ? 1 : type == GL_FLOAT_VEC4 ? 4 : 0;
        if (components == 0) continue;
        // The location is asked for by name because the index i of an active attribute is not its
        // location.
        program.Inputs.push_back({std::string(attributeName), glGetAttribLocation(id, attribute), components,
                                  DefaultFor(attributeName)});
    }
    _programs.emplace(std::string(name), std::move(program));
    return true;
}

bool GlRenderer::HasShader(std::string_view name) const {
    return _programs.find(name) != _programs.end();
}

// Returns the GL copy of a texture, uploading it at first use. The cache is keyed by address and
// holds only a weak owner, so it does not keep textures alive and must check that an entry still
// belongs to a living one. An upload changes the texture binding, so callers bind the id
// themselves before drawing.
unsigned int GlRenderer::TextureId(const std::shared_ptr<const Texture>& texture) {
    auto it = _textures.find(texture.get());
    if (it != _textures.end()) {
        if (!it->second.Owner.expired()) return it->second.Id;
        glDeleteTextures(1, &it->second.Id);  // an old texture died and its address was reused
        _textures.erase(it);
    }
    // GL's first row is the bottom one: upload the rows bottom-up so texture coordinates start there.
    int w = texture->Width();
    int h = texture->Height();
    std::size_t row = std::size_t(w) * 4;
    _uploadScratch.resize(row * h);
    auto pixels = texture->Pixels();
    for (int y = 0; y < h; ++y) {
        // Upload row 0 takes the source's last row: with h = 4, row 3.
        std::copy_n(pixels.begin() + std::ptrdiff_t(row * (h - 1 - y)), row,
                    _uploadScratch.begin() + row * y);
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, _uploadScratch.data());
    // The minifying filter has to be set, because GL's default expects mipmaps and only level 0 is
    // uploaded.
    GLint filter = texture->Smooth() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping stops linear filtering at the border from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _textures[texture.get()] = {texture, id};
    return id;
}

// Stores the frame's size, frees dead textures, chooses the target and clears it. _onTarget is
// reset first, so a frame that stops early is never copied to the window or saved.
void GlRenderer::OnBeginFrame(int width, int height, Color clear) {
    _width = width;
    _height = height;
    _frameDrawn = false;
    _onTarget = false;
    if (!_ready) return;
    // Let go of the GL copies of textures nobody holds any more.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.Owner.expired()) {
            glDeleteTextures(1, &it->second.Id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    // The size tests come first, so EnsureTarget is not asked for a target with no area.
    _onTarget = width > 0 && height > 0 && EnsureTarget(RenderWidth(), RenderHeight(), RenderSamples());
    if (_onTarget) {
        // Drawing goes to the multisampled target when there is one; Execute later resolves it
        // into _frameBuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, _multisampleFrameBuffer ? _multisampleFrameBuffer : _frameBuffer);
        glViewport(0, 0, RenderWidth(), RenderHeight());
    } else {
        // A minimised window, or no target: draw straight through, at the frame's own size.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _targetSamples = 0;
        const glm::ivec2 corner = PresentCorner();
        glViewport(corner.x, corner.y, width, height);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The scissor test also limits glClear, so it must be off before the clear below.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up properly: alpha 0.5 drawn
    // over 1 stays 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::UsePass(const DrawList& list, std::uint32_t pass) {
    if (pass == _pass) return;
    // The waiting quads belong to the old camera and must be drawn before _viewProjection changes.
    FlushQuads();
    _pass = pass;
    _viewProjection = list.PassCamera(pass).ViewProjection();
}

// Walks the sorted commands, then resolves and presents the frame. Since later draws cover earlier
// ones, quads are merged only while neighbours in the sorted order share a texture and pass.
void GlRenderer::Execute(const DrawList& list) {
    _frameDrawn = true;
    if (!_ready) return;
    // No pass has this number, so the first command loads its camera. The cached matrix may come
    // from the last frame.
    _pass = ~0u;
    _batch.clear();
    _batchTexture = nullptr;
    for (std::uint32_t index : list.SortedIndices()) {
        const DrawCommand& command = list.Commands()[index];
        UsePass(list, command.Pass);
        if (command.Kind == DrawKind::Instanced) {
            // Quads queued so far sort before this draw and have to reach the target first.
            FlushQuads();
            DrawInstanced(list, command);
            continue;
        }
        if (command.QuadCount == 0 || !command.Texture) continue;
        auto quads = list.Quads(command);
        if (command.Texture.get() != _batchTexture) {
            // FlushQuads draws with _batchTextureId, so the old batch goes out before the id is
            // replaced.
            FlushQuads();
            _batchTexture = command.Texture.get();
            _batchTextureId = TextureId(command.Texture);
        }
        std::size_t done = 0;
        // A command may be larger than a batch: 20000 quads on an empty batch draw 16384 at once
        // and leave 3616 waiting. A full batch is flushed immediately, so there is room at the top
        // of every round, and always for whole quads.
        while (done < quads.size()) {
            std::size_t room = MAX_BATCH_QUADS * 4 - _batch.size();
            std::size_t take = std::min(room, quads.size() - done);
            _batch.insert(_batch.end(), quads.begin() + std::ptrdiff_t(done),
                          quads.begin() + std::ptrdiff_t(done + take));
            done += take;
            if (_batch.size() == MAX_BATCH_QUADS * 4) FlushQuads();
        }
    }
    FlushQuads();
    glBindVertexArray(0);
    // Without a target the draws went straight to the window and there is nothing to copy.
    if (!_onTarget) return;
    // Blits obey the scissor test as well, so it is switched off before the copies.
    glDisable(GL_SCISSOR_TEST);
    if (_multisampleFrameBuffer) {
        // The samples are averaged into the frame target, which is what is shown and saved.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampleFrameBuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frameBuffer);
        // GL resolves samples only between rectangles of equal size, so stretching to the window
        // has to be a second copy.
        glBlitFramebuffer(0, 0, _targetWidth, _targetHeight, 0, 0, _targetWidth, _targetHeight,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (HasBars()) {
        // The window around the game's area (letterboxed) is black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    CopyFrameTo(PresentCorner(), _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies the frame target into whatever draw framebuffer the caller has bound: the window in
// Execute, a temporary buffer in SaveFramePng. Only the read binding is changed here.
void GlRenderer::CopyFrameTo(glm::ivec2 corner, int width, int height) {
    // Pixel for pixel when the level draws at the frame's size, else stretched with linear filtering.
    const bool same = _targetWidth == width && _targetHeight == height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameBuffer);
    glBlitFramebuffer(0, 0, _targetWidth, _targetHeight, corner.x, corner.y, corner.x + width,
                      corner.y + height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
}

// Draws the gathered quads with the current camera and texture, then empties the batch. The
// texture stays remembered, so more quads of it need no new lookup. Calling it with nothing
// gathered does nothing.
void GlRenderer::FlushQuads() {
    if (_batch.empty()) return;
    const Program& program = _programs.find(Shaders::SPRITE)->second;
    glUseProgram(program.Id);
    glUniformMatrix4fv(program.ViewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _batchTextureId);
    glUniform1i(program.MainTex, 0);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    GLsizeiptr bytes = GLsizeiptr(_batch.size() * sizeof(QuadVertex));
    // Asking for fresh storage first lets the driver keep the old contents for draws still in
    // flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(MAX_BATCH_QUADS * 4 * sizeof(QuadVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _batch.data());
    // Four vertices make six indices: 40 vertices are 10 quads and 60 indices.
    glDrawElements(GL_TRIANGLES, GLsizei(_batch.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    _batch.clear();
}

// Draws one chunk of instances with the material's shader. The command must carry a material; an
// unknown shader or an empty chunk draws nothing. It binds its own program, vertex array and
// texture, which is fine for later quads because FlushQuads binds all of its state again.
void GlRenderer::DrawInstanced(const DrawList& list, const DrawCommand& command) {
    auto found = _programs.find(command.Material->Shader());
    if (found == _programs.end() || command.InstanceCount == 0) return;
    const Program& program = found->second;
    const Material& material = *command.Material;
    glUseProgram(program.Id);
    glUniformMatrix4fv(program.ViewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glActiveTexture(GL_TEXTURE0);
    // With no texture, a white one leaves the tint as the final colour.
    const auto& texture = command.Texture ? command.Texture : Texture::White();
    glBindTexture(GL_TEXTURE_2D, TextureId(texture));
    glUniform1i(program.MainTex, 0);
    for (const auto& uniform : material.Vectors()) {
        GLint location = glGetUniformLocation(program.Id, uniform.Name.c_str());
        // A location of -1 means this shader has no such uniform, so a material may carry values
        // the shader does not read.
        if (location >= 0 && !uniform.Values.empty()) {
            glUniform4fv(location, GLsizei(uniform.Values.size()), glm::value_ptr(uniform.Values[0]));
        }
    }
    for (const auto& uniform : material.Floats()) {
        GLint location = glGetUniformLocation(program.Id, uniform.Name.c_str());
        if (location >= 0) glUniform1f(location, uniform.Value);
    }

    // One buffer per chunk: the matrices, then each property array the shader reads.
    auto matrices = list.Matrices(command);
    std::size_t n = command.InstanceCount;
    std::size_t bytes = n * sizeof(glm::mat4);
    auto properties = list.Properties(command);
    // Adds up the space with the same matching rule as the upload loop below. If the two ever
    // differ, the uploads could run past the buffer. For 100 instances with a UV rectangle and a
    // tint: 6400 bytes of matrices plus 1600 for each property, 9600 in all.
    for (const auto& input : program.Inputs) {
        for (const PropertyRef& p : properties) {
            if (list.Name(p.NameId) == input.Name && p.IsFloat == (input.Components == 1)) {
                bytes += n * input.Components * sizeof(float);
                break;
            }
        }
    }
    glBindVertexArray(_instanceVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // At least doubling keeps growth rare: a capacity of 6400 that must hold 8000 becomes 12800.
    if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(n * sizeof(glm::mat4)), matrices.data());
    // A mat4 attribute is fed as four vec4 columns at consecutive locations, each 16 bytes further
    // into the 64-byte matrix.
    for (int column = 0; column < 4; ++column) {
        GLuint location = GLuint(1 + column);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(column * sizeof(glm::vec4)));
        // Divisor 1 advances once per instance; the quad's corners keep the default and advance
        // per vertex.
        glVertexAttribDivisor(location, 1);
    }
    // Inputs a previous shader streamed but this one does not read are switched off, so no stale
    // pointer into the buffer is left enabled.
    for (GLuint location = 5; location < 16; ++location) {
        bool used = false;
        for (const auto& input : program.Inputs) used = used || input.Location == GLint(location);
        if (!used) glDisableVertexAttribArray(location);
    }
    // Property arrays follow the matrices back to back, in the order of program.Inputs: with 100
    // instances the first starts at byte 6400 and a second, after a vec4 array, at 8000.
    std::size_t offset = n * sizeof(glm::mat4);
    for (const auto& input : program.Inputs) {
        if (input.Location < 0) continue;
        GLuint location = GLuint(input.Location);
        const void* data = nullptr;
        for (const PropertyRef& p : properties) {
            if (list.Name(p.NameId) != input.Name || p.IsFloat != (input.Components == 1)) continue;
            // Both name and kind must match, so a float array given for a vec4 input counts as not
            // given and the default is used.
            data = p.IsFloat ? static_cast<const void*>(list.Floats(command, p).data())
                             : static_cast<const void*>(list.Vectors(command, p).data());
            break;
        }
        if (!data) {
            // Not given: every instance reads the shader's default value.
            glDisableVertexAttribArray(location);
            glVertexAttrib4f(location, input.Default.x, input.Default.y, input.Default.z, input.Default.w);
            continue;
        }
        std::size_t size = n * input.Components * sizeof(float);
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(size), data);
        glEnableVertexAttribArray(location);
        // Stride 0 means tightly packed values, which is how the arenas hold them.
        glVertexAttribPointer(location, input.Components, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
        offset += size;
    }
    // Six vertices are the two triangles of the unit quad in _cornerVbo.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(n));
}

// Writes the last presented frame to a PNG and returns false, with a logged reason, when it
// cannot. It reads the offscreen target and not the window, so the letterbox bars are not part of
// the image.
bool GlRenderer::SaveFramePng(const std::string& path) {
    if (InFrame()) {
        Log::Error("Renderer: SaveFramePng(\"{}\") inside a frame; call it after EndFrame", path);
        return false;
    }
    // A frame drawn straight to the window has no target to read back, so it cannot be saved.
    if (!_ready || !_frameDrawn || !_onTarget) {
        Log::Error("Renderer: no finished frame to save to \"{}\"", path);
        return false;
    }
    // The frame as the window shows it: a target drawn smaller is stretched to the frame's size first,
    // the same way it was presented.
    GLuint stretchedBuffer = 0, stretchedColor = 0;
    if (_targetWidth != _width || _targetHeight != _height) {
        glGenRenderbuffers(1, &stretchedColor);
        glBindRenderbuffer(GL_RENDERBUFFER, stretchedColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
        glGenFramebuffers(1, &stretchedBuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stretchedBuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, stretchedColor);
        // The temporary buffer is still bound for drawing, and the corner is zero because it holds
        // just the frame.
        CopyFrameTo({0, 0}, _width, _height);
    }
    std::vector<std::uint8_t> pixels(std::size_t(_width) * _height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Bound again in both cases, since CopyFrameTo leaves _frameBuffer as the one to read from.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stretchedBuffer ? stretchedBuffer : _frameBuffer);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (stretchedBuffer) glDeleteFramebuffers(1, &stretchedBuffer);
    if (stretchedColor) glDeleteRenderbuffers(1, &stretchedColor);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("Renderer: reading the frame failed (GL error {:#x}); \"{}\" not written", unsigned(error),
                   path);
        return false;
    }
    // GL reads bottom-up; PNG rows go top-down. The saved frame is opaque.
    std::size_t row = std::size_t(_width) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < _height; ++y) {
        // Output row 0 takes the last row read, which is the top of the picture.
        std::copy_n(pixels.begin() + std::ptrdiff_t(row * (_height - 1 - y)), row, flipped.begin() + row * y);
    }
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // The image goes to a neighbouring file and is renamed when complete, so a failed write leaves
    // an earlier file at the path untouched.
    std::string temporary = path + ".tmp";
    if (!stbi_write_png(temporary.c_str(), _width, _height, 4, flipped.data(), int(row))) {
        Log::Error("Renderer: cannot write \"{}\"", temporary);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("Renderer: cannot move the frame to \"{}\": {}", path, error.message());
        // This call overwrites error, so the rename's message has to be logged before it.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace Engine
