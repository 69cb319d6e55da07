// Draws a scene in a real window (Xvfb when there is no display), saves the frame and checks its colours.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

namespace {

using namespace Engine;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 800;

struct Rgb {
    int R, G, B;
};

// A window with a current GL 3.3 core context, or the reason there is none.
class GlWindow {
public:
    GlWindow() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            Reason = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        _window = SDL_CreateWindow("Vantor render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   WIDTH, HEIGHT, SDL_WINDOW_OPENGL);
        if (!_window) {
            Reason = std::string("window: ") + SDL_GetError();
            return;
        }
        _context = SDL_GL_CreateContext(_window);
        if (!_context) Reason = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    }
    ~GlWindow() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    bool Ok() const { return _context != nullptr; }
    void Swap() { SDL_GL_SwapWindow(_window); }
    std::string Reason;

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

std::shared_ptr<Texture> SolidCells(std::vector<Rgb> cells) {
    // One row of 8x8 cells, one colour each.
    int w = int(cells.size()) * 8;
    std::vector<std::uint8_t> pixels(std::size_t(w) * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb& c = cells[std::size_t(x / 8)];
            std::uint8_t* p = &pixels[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(c.R), p[1] = std::uint8_t(c.G), p[2] = std::uint8_t(c.B), p[3] = 255;
        }
    }
    return Texture::FromPixels(w, 8, pixels, "cells", false);
}

// The UV rectangle of cell i of n in a one-row strip, shrunk by a quarter cell on each side.
glm::vec4 CellRect(int i, int n) {
    float w = 1.0f / float(n);
    return {w * (float(i) + 0.25f), 0.25f, w * 0.5f, 0.5f};
}

glm::mat4 Place(float x, float y, float size) {
    glm::mat4 m(1.0f);
    m[0][0] = size;
    m[1][1] = size;
    m[3][0] = x;
    m[3][1] = y;
    return m;
}

class Frame {
public:
    explicit Frame(std::shared_ptr<Texture> image) : _image(std::move(image)) {}
    // The colour at world (x, y) of the pixel camera (y up from the bottom edge).
    Rgb At(int x, int y) const {
        std::uint32_t v = _image->PixelAt(x, HEIGHT - 1 - y);
        return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    }
    // How many pixels of the world rectangle are close to the colour.
    int CountNear(int x0, int y0, int x1, int y1, Rgb c, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Rgb p = At(x, y);
                n += std::abs(p.R - c.R) <= tolerance && std::abs(p.G - c.G) <= tolerance &&
                     std::abs(p.B - c.B) <= tolerance;
            }
        }
        return n;
    }

private:
    std::shared_ptr<Texture> _image;
};

void ExpectNear(Rgb actual, Rgb expected, const char* what) {
    EXPECT_NEAR(actual.R, expected.R, 8) << what;
    EXPECT_NEAR(actual.G, expected.G, 8) << what;
    EXPECT_NEAR(actual.B, expected.B, 8) << what;
}

TEST(RenderWindow, DrawsSpritesTextAndTenThousandInstancesIntoASavedFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run through scripts/with-display)";
    GlWindow window;
    if (!window.Ok()) GTEST_SKIP() << "no OpenGL window: " << window.Reason;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.IsReady());

    // A pixel camera: world units are pixels, origin at the bottom-left corner.
    OrthographicCamera camera;
    camera.Size = HEIGHT / 2.0f;
    camera.Aspect = float(WIDTH) / HEIGHT;
    camera.Position = {WIDTH / 2.0f, HEIGHT / 2.0f, -10.0f};

    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, magenta{255, 0, 255};
    auto strip = SolidCells({red, green, blue, white, magenta});
    auto redGreen = SolidCells({red, green});

    auto atlasMaterial = std::make_shared<Material>(std::string(Shaders::ATLAS_UV_RECT), strip, "creatures");
    auto glyphMaterial = std::make_shared<Material>(std::string(Shaders::GLYPH_INDEX), strip, "digits");
    std::vector<glm::vec4> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(CellRect(i, 5));
    glyphMaterial->SetVectorArray("_Cells", cells);

    // 100 x 100 instances of 2 x 2 pixels over (40..240, 40..240): the lower half a yellow-tinted white
    // cell, the upper half the magenta cell untinted.
    std::vector<glm::mat4> matrices;
    std::vector<glm::vec4> rects;
    std::vector<glm::vec4> tints;
    for (int row = 0; row < 100; ++row) {
        for (int col = 0; col < 100; ++col) {
            matrices.push_back(Place(41.0f + col * 2.0f, 41.0f + row * 2.0f, 2.0f));
            bool lower = row < 50;
            rects.push_back(CellRect(lower ? 3 : 4, 5));
            tints.push_back(lower ? glm::vec4(1, 1, 0, 1) : glm::vec4(1, 1, 1, 1));
        }
    }
    PropertyBlock creatureProperties;
    creatureProperties.SetVectorArray("_UVRect", rects);
    creatureProperties.SetVectorArray("_ColorTint", tints);

    const std::vector<glm::mat4> glyphs = {Place(330, 100, 40), Place(390, 100, 40)};
    const std::vector<glm::vec4> glyphTints = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    const std::vector<float> glyphIndices = {1, 2};  // green, blue
    PropertyBlock glyphProperties;
    glyphProperties.SetVectorArray("_ColorTint", glyphTints);
    glyphProperties.SetFloatArray("_Index", glyphIndices);

    Sprite left{redGreen, {0.0f, 0.0f, 0.5f, 1.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}};  // the red half
    Sprite both{redGreen, {0.0f, 0.0f, 1.0f, 1.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}};

    auto dir = std::filesystem::temp_directory_path() / ("vantor-e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "frame.png").string();

    renderer.SetCamera(camera);
    renderer.BeginFrame(WIDTH, HEIGHT, {0.0f, 0.0f, 0.2f, 1.0f});
    renderer.DrawQuadsInstanced(atlasMaterial, matrices, &creatureProperties);
    renderer.DrawQuadsInstanced(glyphMaterial, glyphs, &glyphProperties);
    SpriteDraw d;
    d.Position = {40, 300};
    renderer.DrawSprite(both, d);  // red left of green
    d.Position = {200, 300};
    d.FlipX = true;
    renderer.DrawSprite(both, d);  // flipped: green left of red
    // Sorting: a green-tinted sprite drawn first but ordered above a red one at the same place.
    SpriteDraw top;
    top.Position = {340, 300};
    top.Tint = {0, 1, 0, 1};
    top.Order = 5;
    renderer.DrawSprite(Sprite{nullptr, {0, 0, 1, 1}, {100, 100}, {0, 0}}, top);
    SpriteDraw below = top;
    below.Tint = {1, 0, 0, 1};
    below.Order = 1;
    renderer.DrawSprite(left, below);
    TextStyle style;
    style.Size = 64;
    style.Tint = {1, 1, 1, 1};
    style.Align = TextAlign::Center;
    renderer.DrawText("Vantor \xE2\x80\x94 100%", {240, 700}, style);
    renderer.EndFrame();
    // 10,000 instances in 3 chunks, the glyphs, four sprites and the text.
    ASSERT_EQ(renderer.Draws().Commands().size(), 3u + 1u + 4u + 1u);

    window.Swap();
    ASSERT_TRUE(renderer.SaveFramePng(path));  // still the finished frame after presenting it
    auto saved = Texture::FromPng(path);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->Width(), WIDTH);
    ASSERT_EQ(saved->Height(), HEIGHT);
    Frame frame(saved);

    const Rgb background{0, 0, 51};
    ExpectNear(frame.At(10, 10), background, "background");
    ExpectNear(frame.At(140, 80), {255, 255, 0}, "yellow-tinted white instances");
    ExpectNear(frame.At(140, 200), magenta, "magenta instances");
    EXPECT_EQ(frame.CountNear(40, 40, 240, 140, {255, 255, 0}), 200 * 100);
    EXPECT_EQ(frame.CountNear(40, 140, 240, 240, magenta), 200 * 100);
    ExpectNear(frame.At(330, 100), green, "glyph 1");
    ExpectNear(frame.At(390, 100), blue, "glyph 2");
    ExpectNear(frame.At(60, 350), red, "sprite left half");
    ExpectNear(frame.At(120, 350), green, "sprite right half");
    ExpectNear(frame.At(220, 350), green, "flipped sprite left half");
    ExpectNear(frame.At(280, 350), red, "flipped sprite right half");
    ExpectNear(frame.At(390, 350), green, "higher order drawn on top");
    // The text: white pixels in its band, centred on x = 240, none outside it.
    int textPixels = frame.CountNear(0, 600, WIDTH, 720, white, 60);
    EXPECT_GT(textPixels, 1500);
    EXPECT_GT(frame.CountNear(0, 600, 240, 720, white, 60), textPixels / 4);
    EXPECT_GT(frame.CountNear(240, 600, WIDTH, 720, white, 60), textPixels / 4);
    EXPECT_EQ(frame.CountNear(0, 400, WIDTH, 600, white, 60), 0);

    renderer.BeginFrame(WIDTH, HEIGHT, Colors::BLACK);
    EXPECT_FALSE(renderer.SaveFramePng(path));  // a frame in progress has nothing to save yet
    renderer.EndFrame();

    if (std::getenv("VANTOR_E2E_KEEP")) {
        std::printf("frame kept at %s\n", path.c_str());
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

}  // namespace
