// Per-frame CPU cost of the UI and the tweens in a headless app: an empty frame, a hub-like screen (a grid
// of labelled buttons, a recycling list of 1,000 rows being dragged, a joystick, a dropdown and sliders)
// with its pointer dispatch, layout, draw list and drawing through the recording renderer, and 1,000
// running tweens. allocs/frame counts operator new calls after warm-up frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include "bench/AllocationCounter.h"

using namespace Engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

void BuildHub(App& app) {
    Runtime& runtime = app.GetRuntime();
    Node* canvas = Ui::CreateCanvas(runtime, "Canvas");
    Node* grid = Ui::CreateRect(*canvas, "Grid", {520, 300}, {0, -10}, {0.5f, 1.0f});
    auto* layout = grid->AddBehaviour<GridLayoutGroup>();
    layout->CellSize = {100, 50};
    layout->CellSpacing = {4, 4};
    for (int i = 0; i < 40; ++i)
        Ui::CreateButton(*grid, "Button" + std::to_string(i), "Item " + std::to_string(i), {100, 50});
    ScrollView* view = Ui::CreateScrollView(*canvas, "List", {500, 400}, {0, 0}, {0, -80});
    auto* list = view->GetNode().AddBehaviour<RecyclingList>();
    list->Scroll = Ref<ScrollView>(view);
    list->ItemSize = {500, 60};
    list->CreateCell = [](Node& content) {
        return &Ui::CreateButton(content, "Row", "Row", {500, 60})->GetNode();
    };
    list->BindCell = [](Node&, int) {};
    list->SetCount(1000);
    Ui::CreateSlider(*canvas, "Volume", {300, 30}, {0, -320});
    Ui::CreateDropdown(*canvas, "Quality", {"Low", "Medium", "High"}, {200, 50}, {0, -370});
    Ui::CreateJoystick(*canvas, "Joystick", 80, {-150, -400});
}

void BM_EmptyFrame(benchmark::State& state) {
    App app;
    for (int i = 0; i < 10; ++i) app.Step(DT);
    long long before = g_allocations.load();
    for (auto _ : state) app.Step(DT);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_HubFrame(benchmark::State& state) {
    App app;
    UiSystem::Install(app);
    BuildHub(app);
    // The pointer holds the list and moves up and down, so dispatch, scrolling and recycling all run.
    glm::vec2 at = Canvas::CanvasToScreen({270, 400});
    Input::FeedPointerMove(at);
    Input::FeedPointerButton(true);
    int frame = 0;
    auto step = [&] {
        float wave = static_cast<float>((frame++ % 120) - 60);
        Input::FeedPointerMove(at + glm::vec2(0.0f, wave * 3.0f));
        app.Step(DT);
    };
    for (int i = 0; i < 240; ++i) step();
    long long before = g_allocations.load();
    for (auto _ : state) step();
    state.counters["draws"] = double(UiSystem::DrawList().Size());
    state.counters["allocs/frame"] =
        benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    Input::Reset();
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

void BM_Tweens(benchmark::State& state) {
    App app;
    Tweens::Install(app);
    static float values[1000];
    benchmark::DoNotOptimize(values);
    for (int i = 0; i < 1000; ++i)
        Tweens::FromTo(0.0f, 1.0f, 1.0f, [i](float v) { values[i] = v; })
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::OutBack);
    for (int i = 0; i < 10; ++i) app.Step(DT);
    long long before = g_allocations.load();
    for (auto _ : state) app.Step(DT);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    Tweens::KillAll();
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
