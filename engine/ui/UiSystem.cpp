/*
 * Drives the UI each frame by walking the canvases of a runtime in separate passes for layout, hit
 * entries and draw commands, all through the one recursive Visit. Pointer input uses the first
 * two: layout places the widgets, the hit list is built from their rects, and down, move and up
 * are sent to handlers found from the topmost hit. One State object carries the press, drag and
 * focus from frame to frame. Widget callbacks may change the tree, so handlers are held by
 * liveness-checked references and fetched again after each callback.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/app/App.h"
#include "engine/core/Guard.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace Engine {
namespace {

// A snapshot of one graphic for hit testing. Target is a raw pointer, so the list must be rebuilt
// after the tree may have changed.
struct HitEntry {
    const Graphic* Target;
    UiRect Rect;
    UiRect Clip;
    bool Clipped;
    bool Interactable;
};

// What a node inherits from its ancestors. Visit takes it by value, so changes reach the node's
// children but not its siblings.
struct VisitState {
    float Alpha = 1.0f;
    bool Interactable = true;
    bool Blocks = true;
    bool Clipped = false;
    UiRect Clip;
};

enum class Pass { Layout, Hits, Draw };

// Handler points into the same object as Owner, which alone knows whether that object still
// exists; go through Get instead of reading Handler.
struct HandlerRef {
    Ref<Behaviour> Owner;
    PointerHandler* Handler = nullptr;
    PointerHandler* Get() const { return Owner.IsAlive() ? Handler : nullptr; }
    void Clear() { *this = {}; }
};

struct State {
    App* InstalledOn = nullptr;
    // A root node made in the app's runtime at install: it dies with that app (and its hooks), so a new
    // app at the same address is told apart. Hook captures stay small enough not to allocate per frame.
    Ref<Node> InstallMarker;
    // Canvases, Hits and List are refilled in place, so their storage is reused between frames.
    std::vector<Canvas*> Canvases;
    std::vector<HitEntry> Hits;
    UiDrawList List;
    std::shared_ptr<const TextMeasurer> Measurer;
    // Whether the pointer was held at the last ProcessPointer, used to detect press and release
    // edges.
    bool PrevHeld = false;
    HandlerRef Press;
    HandlerRef DragTarget;
    bool Dragging = false;
    glm::vec2 PressPosition{0.0f};
    // Stays at the press point until a drag begins, then follows each OnDrag.
    glm::vec2 LastPosition{0.0f};
    Ref<Behaviour> Focus;
};

State& S() {
    static State state;
    return state;
}

const EstimateTextMeasurer& Estimate() {
    static EstimateTextMeasurer estimate;
    return estimate;
}

// "UI drawing of Image on 'Icon'": names the widget whose step failed.
std::string WidgetStep(const char* step, const Behaviour& widget) {
    return fmt::format("UI {} of {} on '{}'", step, widget.TypeName(), widget.GetNode().Name());
}

// Canvases anywhere in the active tree (a manager's panel may sit under a plain root); a canvas inside
// another is drawn as part of it.
void FindCanvases(Node& node) {
    if (!node.ActiveSelf() || node.IsDestroyPending()) return;
    if (auto* canvas = node.GetBehaviour<Canvas>(); canvas && canvas->Enabled()) {
        S().Canvases.push_back(canvas);
        return;
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) FindCanvases(*node.Child(i));
}

// Orders canvases by rising SortOrder, with ties in tree order: 2, 0, 1 becomes 0, 1, 2. Later
// canvases are drawn later and hit tested first.
void CollectCanvases(Runtime& runtime) {
    auto& canvases = S().Canvases;
    canvases.clear();
    for (size_t i = 0; i < runtime.RootCount(); ++i) FindCanvases(*runtime.Root(i));
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a frame allocates nothing).
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->SortOrder < canvases[j - 1]->SortOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

// Handles the node before its children, so each child sees its parent's final rect, alpha and
// clip. Inactive or dying nodes drop their whole subtree.
void Visit(Node& node, const UiRect& parentRect, VisitState state, Pass pass) {
    if (!node.ActiveSelf() || node.IsDestroyPending()) return;
    UiRect rect = parentRect;
    if (auto* canvas = node.GetBehaviour<Canvas>())
        rect = canvas->CanvasRect();
    else if (auto* rt = node.GetBehaviour<RectTransform>())
        rect = rt->ComputeRect(parentRect);

    if (pass == Pass::Layout) {
        if (auto* layout = node.GetBehaviour<LayoutGroup>(); layout && layout->Enabled()) {
            GuardNamed([&] { return WidgetStep("layout", *layout); },
                       [&] {
                           if (layout->Apply(rect)) {
                               // The group resized itself to fit its children.
                               if (auto* rt = node.GetBehaviour<RectTransform>())
                                   rect = rt->ComputeRect(parentRect);
                               // The second call places the children in the new rect. Its result
                               // is ignored, so a group gets at most one retry per pass; rect is
                               // captured by reference, so the children below use the new value.
                               layout->Apply(rect);
                           }
                       });
        }
    } else {
        if (auto* group = node.GetBehaviour<CanvasGroup>(); group && group->Enabled()) {
            // Groups combine downwards: 0.5 inside 0.5 gives 0.25, and a child group can't switch
            // back on what an ancestor switched off.
            state.Alpha *= group->Alpha;
            state.Interactable = state.Interactable && group->Interactable;
            state.Blocks = state.Blocks && group->BlocksRaycasts;
        }
        for (auto& behaviour : node.Behaviours()) {
            auto* graphic = dynamic_cast<const Graphic*>(behaviour.get());
            if (!graphic || !graphic->Enabled()) continue;
            if (pass == Pass::Draw) {
                UiDrawCommand base;
                base.Color.a = state.Alpha;
                base.Clipped = state.Clipped;
                base.Clip = state.Clip;
                // A widget that fails to draw is left out of this frame; what it emitted before the fault
                // stays.
                GuardNamed([&] { return WidgetStep("drawing", *graphic); },
                           [&] { graphic->Emit(S().List, rect, base); });
            } else if (graphic->RaycastTarget && state.Blocks) {
                // Graphics that aren't interactable are listed too: they stop the pointer from
                // reaching what lies beneath, though HandleDown gives them no press.
                S().Hits.push_back({graphic, rect, state.Clip, state.Clipped, state.Interactable});
            }
        }
        // Applied after the node's own graphics, so a mask clips its descendants and not itself.
        // Nested masks intersect: 0..100 with 50..200 leaves 50..100.
        if (auto* mask = node.GetBehaviour<RectMask>(); mask && mask->Enabled()) {
            state.Clip = state.Clipped ? state.Clip.Intersect(rect) : rect;
            state.Clipped = true;
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), rect, state, pass);
}

void RunPass(Runtime& runtime, Pass pass) {
    // Collected again for each pass, because callbacks between passes can add or remove canvases.
    CollectCanvases(runtime);
    for (Canvas* canvas : S().Canvases) Visit(canvas->GetNode(), canvas->CanvasRect(), {}, pass);
}

void BuildHits(Runtime& runtime) {
    S().Hits.clear();
    RunPass(runtime, Pass::Hits);
}

const HitEntry* TopHit(glm::vec2 point) {
    auto& hits = S().Hits;
    // Entries are in draw order, so going backwards finds the topmost graphic first.
    for (size_t i = hits.size(); i-- > 0;) {
        const HitEntry& e = hits[i];
        if (e.Clipped && !e.Clip.Contains(point)) continue;
        bool hit = false;
        GuardNamed([&] { return WidgetStep("hit test", *e.Target); },
                   [&] { hit = e.Target->HitTest(point, e.Rect); });
        if (hit) return &e;
    }
    return nullptr;
}

// The nearest live pointer handler at or above `node` (dragging ones only when asked).
HandlerRef FindHandler(Node* node, bool dragging) {
    for (; node; node = node->Parent()) {
        for (auto& behaviour : node->Behaviours()) {
            auto* handler = dynamic_cast<PointerHandler*>(behaviour.get());
            if (!handler || !behaviour->IsActiveAndEnabled()) continue;
            if (dragging && !handler->HandlesDrag()) continue;
            return {Ref<Behaviour>(behaviour.get()), handler};
        }
    }
    return {};
}

void HandleDown(glm::vec2 pos) {
    State& s = S();
    const HitEntry* hit = TopHit(pos);
    s.Press.Clear();
    s.DragTarget.Clear();
    s.Dragging = false;
    s.PressPosition = s.LastPosition = pos;
    if (hit && hit->Interactable) {
        // Both handlers are looked up before any callback runs, because hit points into the shared
        // hit list, which a callback can rebuild through Raycast.
        Node* node = &hit->Target->GetNode();
        s.Press = FindHandler(node, false);
        s.DragTarget = FindHandler(node, true);
    }
    // Pressing anything but the focused widget, empty space included, takes the focus away. Focus
    // is cleared before OnDeselect, so a focus set inside that callback is kept.
    if (Behaviour* focus = s.Focus.Get(); focus && focus != s.Press.Owner.Get()) {
        s.Focus = {};
        if (auto* handler = dynamic_cast<PointerHandler*>(focus))
            Guard("UI deselect", [&] { handler->OnDeselect(); });
    }
    if (auto* handler = s.Press.Get()) {
        PointerEvent e{pos, pos, {0.0f, 0.0f}};
        Guard("UI pointer down", [&] { handler->OnPointerDown(e); });
    }
}

void HandleMove(glm::vec2 pos) {
    State& s = S();
    PointerHandler* drag = s.DragTarget.Get();
    if (!drag || pos == s.LastPosition) return;
    if (!s.Dragging) {
        // Small movements don't start a drag. With a threshold of 10 and a press at x 100, moving
        // to 105 does nothing and 112 begins the drag.
        if (glm::length(pos - s.PressPosition) < drag->DragThreshold()) return;
        s.Dragging = true;
        PointerEvent begin{pos, s.PressPosition, pos - s.PressPosition};
        Guard("UI begin drag", [&] { drag->OnBeginDrag(begin); });
        // OnBeginDrag may have destroyed the target, so it is fetched again.
        if (!(drag = s.DragTarget.Get())) return;
    }
    // The first OnDrag carries the whole distance since the press, 12 in the example above,
    // because LastPosition has not moved yet.
    PointerEvent e{pos, s.PressPosition, pos - s.LastPosition};
    s.LastPosition = pos;
    Guard("UI drag", [&] { drag->OnDrag(e); });
}

void HandleUp(Runtime& runtime, glm::vec2 pos) {
    State& s = S();
    PointerEvent e{pos, s.PressPosition, pos - s.LastPosition};
    // Goes to the widget that was pressed, wherever the pointer is released.
    if (auto* handler = s.Press.Get()) Guard("UI pointer up", [&] { handler->OnPointerUp(e); });
    // Once a drag has begun, the release is no longer a click, even if the drag target has died.
    if (s.Dragging) {
        if (auto* drag = s.DragTarget.Get()) Guard("UI end drag", [&] { drag->OnEndDrag(e); });
    } else if (auto* handler = s.Press.Get()) {
        // A click when the pointer is released over the widget it went down on.
        BuildHits(runtime);
        // The list was just rebuilt because OnPointerUp may have moved or removed widgets.
        const HitEntry* hit = TopHit(pos);
        HandlerRef over =
            hit && hit->Interactable ? FindHandler(&hit->Target->GetNode(), false) : HandlerRef{};
        if (over.Get() == handler) Guard("UI click", [&] { handler->OnPointerClick(e); });
    }
    s.Press.Clear();
    s.DragTarget.Clear();
    s.Dragging = false;
}

}  // namespace

void UiSystem::Install(App& app) {
    if (S().InstalledOn == &app && S().InstallMarker.IsAlive()) return;
    Reset();
    Node* marker = app.GetRuntime().CreateNode("UiSystem");
    // The marker must survive scene loads; if it died, the next Install on this app would add the
    // hooks a second time.
    marker->DontDestroyOnLoad();
    S().InstalledOn = &app;
    S().InstallMarker = Ref<Node>(marker);
    App* a = &app;
    app.AddFrameHook(FramePhase::Input, [a] { ProcessPointer(a->GetRuntime()); });
    // Without a font, the current measurer stays in place.
    if (auto font = app.GetRenderer().GetFont()) SetTextMeasurer(std::make_shared<FontTextMeasurer>(font));
    app.AddFrameHook(FramePhase::Render, [a] {
        // Laid out again here, since the tree may have changed after the input phase.
        Layout(a->GetRuntime());
        BuildDrawList(a->GetRuntime());
        UiRenderer::Draw(a->GetRenderer(), DrawList());
    });
}

void UiSystem::Reset() {
    State& s = S();
    s.InstalledOn = nullptr;
    s.InstallMarker = {};
    s.Canvases.clear();
    s.Hits.clear();
    s.List.Clear();
    // A pointer still held after a reset counts as a new press at the next ProcessPointer.
    s.PrevHeld = false;
    s.Press.Clear();
    s.DragTarget.Clear();
    s.Dragging = false;
    s.Focus = {};
}

void UiSystem::Layout(Runtime& runtime) {
    RunPass(runtime, Pass::Layout);
}

void UiSystem::ProcessPointer(Runtime& runtime) {
    State& s = S();
    // Must come before BuildHits, which reads the positions the layout groups assign.
    Layout(runtime);
    BuildHits(runtime);
    glm::vec2 pos = Canvas::ScreenToCanvas(Input::PointerPosition());
    bool held = Input::PointerHeld();
    // An edge comes from the input flags or from a change in the held state. A press and release
    // within one frame sets both down and up, so a quick tap still clicks.
    bool down = Input::PointerDownThisFrame() || (held && !s.PrevHeld);
    bool up = Input::PointerUpThisFrame() || (!held && s.PrevHeld);
    s.PrevHeld = held;
    if (down) HandleDown(pos);
    // Runs before the release, so the last movement reaches the drag before OnEndDrag.
    HandleMove(pos);
    if (up) HandleUp(runtime, pos);
}

void UiSystem::BuildDrawList(Runtime& runtime) {
    S().List.Clear();
    RunPass(runtime, Pass::Draw);
}

const UiDrawList& UiSystem::DrawList() {
    return S().List;
}

// Overwrites the shared hit list, and also returns nodes whose graphic is not interactable.
Node* UiSystem::Raycast(Runtime& runtime, glm::vec2 canvasPoint) {
    Layout(runtime);
    BuildHits(runtime);
    const HitEntry* hit = TopHit(canvasPoint);
    return hit ? &hit->Target->GetNode() : nullptr;
}

bool UiSystem::IsPointerOverUi(Runtime& runtime, glm::vec2 screenPoint) {
    return Raycast(runtime, Canvas::ScreenToCanvas(screenPoint)) != nullptr;
}

Behaviour* UiSystem::Focused() {
    return S().Focus.Get();
}

void UiSystem::SetFocus(Behaviour* widget) {
    S().Focus = Ref<Behaviour>(widget);
}

// The reference is good until SetTextMeasurer replaces the measurer, which may free it.
const TextMeasurer& UiSystem::GetTextMeasurer() {
    if (S().Measurer) return *S().Measurer;
    return Estimate();
}

void UiSystem::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    S().Measurer = std::move(measurer);
}

}  // namespace Engine
