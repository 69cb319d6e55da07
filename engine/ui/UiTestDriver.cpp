/*
 * Plays a user against a running app: it finds widgets by path or name, feeds pointer, text and
 * key input, and steps whole frames so the UI reacts as it would live. Pointer input is fed just
 * before a step, while text and keys wait in pending fields until the driver's input hook delivers
 * them inside the frame. The calls block until their frames have run.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Depth first, returning the first active match, so of two visible widgets with the same name the
// earlier in the tree wins.
Node* FindByName(Node& node, std::string_view name) {
    if (node.Name() == name && node.ActiveInHierarchy()) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindByName(*node.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

// The hook captures this, so the destructor must remove it, and the app must outlive the driver.
UiTestDriver::UiTestDriver(App& app, float frameSeconds) : _app(app), _frameSeconds(frameSeconds) {
    UiSystem::Install(app);
    // Text and keys are read by widgets in Update; they must be fed after the frame's input reset.
    _hook = app.AddFrameHook(FramePhase::Input, [this] {
        if (!_pendingText.empty()) {
            Input::FeedText(_pendingText);
            _pendingText.clear();
        }
        // The release is handled before the new press, so a key goes down in one frame and up in
        // the next. Code 0 means no key.
        if (_releaseKey) {
            Input::FeedKey(_releaseKey, false);
            _releaseKey = 0;
        }
        if (_pendingKey) {
            Input::FeedKey(_pendingKey, true);
            _releaseKey = _pendingKey;
            _pendingKey = 0;
        }
    });
}

UiTestDriver::~UiTestDriver() {
    _app.RemoveFrameHook(_hook);
}

Node* UiTestDriver::Find(std::string_view pathOrName) const {
    Runtime& runtime = _app.GetRuntime();
    if (Node* node = runtime.Find(pathOrName)) return node;
    for (size_t i = 0; i < runtime.RootCount(); ++i)
        if (Node* found = FindByName(*runtime.Root(i), pathOrName)) return found;
    return nullptr;
}

bool UiTestDriver::CenterOf(std::string_view pathOrName, glm::vec2& out) const {
    Node* node = Find(pathOrName);
    if (!node) {
        Log::Error("UI test driver: no widget '{}'", pathOrName);
        return false;
    }
    // Find can return a hidden node through the runtime's own lookup, so visibility is checked
    // here.
    if (!node->ActiveInHierarchy()) {
        Log::Error("UI test driver: widget '{}' is hidden", pathOrName);
        return false;
    }
    // Places the widget by the tree as it is now, which may have changed since the last frame.
    UiSystem::Layout(_app.GetRuntime());
    out = NodeRect(*node).Center();
    return true;
}

void UiTestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) _app.Step(_frameSeconds);
}

void UiTestDriver::PointerDown(glm::vec2 canvasPoint) {
    Input::FeedPointerMove(Canvas::CanvasToScreen(canvasPoint));
    Input::FeedPointerButton(true);
    Step();
}

void UiTestDriver::PointerMove(glm::vec2 canvasPoint) {
    Input::FeedPointerMove(Canvas::CanvasToScreen(canvasPoint));
    Step();
}

void UiTestDriver::PointerUp() {
    Input::FeedPointerButton(false);
    Step();
}

// Takes two frames, one for the press and one for the release.
void UiTestDriver::ClickAt(glm::vec2 canvasPoint) {
    PointerDown(canvasPoint);
    PointerUp();
}

// True means the widget was found and the click was sent to its centre; a widget lying on top may
// still receive it.
bool UiTestDriver::Click(std::string_view pathOrName) {
    glm::vec2 center;
    if (!CenterOf(pathOrName, center)) return false;
    ClickAt(center);
    return true;
}

void UiTestDriver::DragFromTo(glm::vec2 from, glm::vec2 to, int steps, bool release) {
    PointerDown(from);
    steps = steps < 1 ? 1 : steps;
    // Evenly spaced points that end exactly on the target: 0 to 100 in 4 steps visits 25, 50, 75
    // and 100, one frame each. At least one step is made.
    for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    if (release) PointerUp();
}

bool UiTestDriver::Drag(std::string_view pathOrName, glm::vec2 delta, int steps) {
    glm::vec2 center;
    if (!CenterOf(pathOrName, center)) return false;
    DragFromTo(center, center + delta, steps);
    return true;
}

void UiTestDriver::TypeText(const std::string& text) {
    _pendingText += text;
    Step();
}

bool UiTestDriver::Type(std::string_view pathOrName, const std::string& text) {
    // The click gives the widget its chance to take focus before the text arrives. An empty path
    // skips it and types to whatever has focus.
    if (!pathOrName.empty() && !Click(pathOrName)) return false;
    TypeText(text);
    return true;
}

void UiTestDriver::PressKey(int keyCode) {
    _pendingKey = keyCode;
    // Two frames: the first delivers the press, the second the release.
    Step(2);
}

}  // namespace Engine
