// Per-frame CPU cost of submitting 20,000 instanced creatures of 6 kinds (a matrix and a UV rectangle
// each), through the recording renderer and through the GL renderer (under a real or virtual display); and
// a whole GL frame of a smaller battle on its ground at each of the engine's quality levels.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/render/RecordingRenderer.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace Engine;

constexpr int CREATURES = 20000;
constexpr int KINDS = 6;
constexpr int WIDTH = 480;
constexpr int HEIGHT = 800;

struct Creature {
    glm::vec3 Position;
    float Scale;
    int Kind;
    int Frame;
};

// The battle's side: the creatures, one material per kind and the per-kind lists refilled every frame.
class Battle {
public:
    explicit Battle(int creatures = CREATURES) {
        std::uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < creatures; ++i) {
            _creatures.push_back({{next() * 10.0f - 5.0f, next() * 16.0f - 8.0f, 0.0f},
                                  0.5f + next() * 0.5f,
                                  i % KINDS,
                                  int(next() * 16.0f)});
        }
        std::vector<std::uint8_t> pixels(256 * 256 * 4, 200);
        for (int k = 0; k < KINDS; ++k) {
            auto texture = Texture::FromPixels(256, 256, pixels, "kind" + std::to_string(k));
            _materials.push_back(std::make_shared<Material>(std::string(Shaders::ATLAS_UV_RECT), texture));
        }
        _matrices.resize(KINDS);
        _rects.resize(KINDS);
        _tints.resize(KINDS);
        _blocks.resize(KINDS);
        _camera.Size = 8.0f;
        _camera.Aspect = float(WIDTH) / HEIGHT;
    }

    int Count() const { return int(_creatures.size()); }
    // A textured ground under the creatures, covering the whole view, drawn first in every frame.
    void AddGround() {
        std::vector<std::uint8_t> pixels(256 * 256 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint8_t(i % 4 == 3 ? 255 : (i * 7) % 256);
        _ground = Sprite{Texture::FromPixels(256, 256, pixels, "ground"),
                         {0, 0, 1, 1},
                         {_camera.Size * 2.0f * _camera.Aspect, _camera.Size * 2.0f},
                         {0.5f, 0.5f}};
    }

    void Submit(Renderer& renderer) {
        for (int k = 0; k < KINDS; ++k) {
            _matrices[k].clear();
            _rects[k].clear();
            _tints[k].clear();
        }
        for (const Creature& c : _creatures) {
            glm::mat4 m(c.Scale);
            m[3] = glm::vec4(c.Position, 1.0f);
            _matrices[c.Kind].push_back(m);
            _rects[c.Kind].push_back({float(c.Frame % 4) * 0.25f, float(c.Frame / 4) * 0.25f, 0.25f, 0.25f});
            _tints[c.Kind].push_back(glm::vec4(1.0f));
        }
        renderer.SetCamera(_camera);
        renderer.BeginFrame(WIDTH, HEIGHT, {0.1f, 0.1f, 0.1f, 1.0f});
        if (_ground) {
            SpriteDraw ground;
            ground.Order = -1;
            renderer.DrawSprite(*_ground, ground);
        }
        for (int k = 0; k < KINDS; ++k) {
            PropertyBlock& block = _blocks[k];
            block.Clear();
            block.SetVectorArray("_UVRect", _rects[k]);
            block.SetVectorArray("_ColorTint", _tints[k]);
            renderer.DrawQuadsInstanced(_materials[k], _matrices[k], &block);
        }
        renderer.EndFrame();
    }

private:
    std::vector<Creature> _creatures;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<std::vector<glm::mat4>> _matrices;
    std::vector<std::vector<glm::vec4>> _rects;
    std::vector<std::vector<glm::vec4>> _tints;
    std::vector<PropertyBlock> _blocks;
    OrthographicCamera _camera;
    std::optional<Sprite> _ground;
};

void Report(benchmark::State& state, long long allocationsBefore, int creatures = CREATURES) {
    state.counters["creatures"] = creatures;
    state.counters["allocs/frame"] = benchmark::Counter(double(g_allocations.load() - allocationsBefore),
                                                        benchmark::Counter::kAvgIterations);
}

void BM_SubmitRecording(benchmark::State& state) {
    RecordingRenderer renderer;
    Battle battle;
    battle.Submit(renderer);  // warm-up: storage grows to size once
    long long before = g_allocations.load();
    for (auto _ : state) {
        battle.Submit(renderer);
        benchmark::DoNotOptimize(renderer.Records().data());
    }
    Report(state, before);
}
BENCHMARK(BM_SubmitRecording)->Unit(benchmark::kMillisecond);

// A window with a GL 3.3 core context, shared by the GL runs.
struct GlWindow {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    std::string Reason;

    static GlWindow& Get() {
        static GlWindow window;
        return window;
    }

private:
    GlWindow() {
        if (!std::getenv("DISPLAY")) {
            Reason = "no display (run under scripts/with-display or xvfb-run)";
            return;
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            Reason = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Window = SDL_CreateWindow("Vantor render bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  WIDTH, HEIGHT, SDL_WINDOW_OPENGL);
        if (Window) Context = SDL_GL_CreateContext(Window);
        if (!Context) Reason = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        if (Context) SDL_GL_SetSwapInterval(0);
    }
};

// Runs the battle's submission on the GL renderer; `present` says whether swapping and finishing the frame
// is part of the timed work.
void RunGl(benchmark::State& state, bool present) {
    GlWindow& window = GlWindow::Get();
    if (!window.Context) {
        state.SkipWithError(("GL skipped: " + window.Reason).c_str());
        return;
    }
    GlRenderer renderer;
    Battle battle;
    battle.Submit(renderer);
    glFinish();
    long long before = g_allocations.load();
    for (auto _ : state) {
        battle.Submit(renderer);
        if (present) {
            SDL_GL_SwapWindow(window.Window);
            glFinish();
        } else {
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
    }
    Report(state, before);
}

// Submission only: the GPU (or the software rasteriser) finishes outside the timed part.
void BM_SubmitGl(benchmark::State& state) { RunGl(state, false); }
BENCHMARK(BM_SubmitGl)->Unit(benchmark::kMillisecond);

// The whole frame including drawing and presenting (with Mesa's software rasteriser under Xvfb).
void BM_FrameGl(benchmark::State& state) { RunGl(state, true); }
BENCHMARK(BM_FrameGl)->Unit(benchmark::kMillisecond);

// A whole frame (submission, drawing, the copy to the window, swap and glFinish) of 2,000 creatures on a
// textured ground, at quality level Arg: Low draws 0.75 of the window's side and stretches it, Medium
// draws it pixel for pixel, High with four samples per pixel and a resolve.
void BM_FrameGlAtQuality(benchmark::State& state) {
    GlWindow& window = GlWindow::Get();
    if (!window.Context) {
        state.SkipWithError(("GL skipped: " + window.Reason).c_str());
        return;
    }
    const int level = int(state.range(0));
    GlRenderer renderer;
    renderer.SetQualityLevel(level);
    Battle battle(2000);
    battle.AddGround();
    battle.Submit(renderer);
    SDL_GL_SwapWindow(window.Window);
    glFinish();
    long long before = g_allocations.load();
    for (auto _ : state) {
        battle.Submit(renderer);
        SDL_GL_SwapWindow(window.Window);
        glFinish();
    }
    Report(state, before, battle.Count());
    state.SetLabel(std::string(QualityLevel::Preset(level).Name));
    state.counters["target_pixels"] = double(renderer.RenderWidth()) * renderer.RenderHeight();
    state.counters["samples"] = renderer.TargetSamples();
}
BENCHMARK(BM_FrameGlAtQuality)
    ->Arg(QualityLevel::LOW)
    ->Arg(QualityLevel::MEDIUM)
    ->Arg(QualityLevel::HIGH)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
