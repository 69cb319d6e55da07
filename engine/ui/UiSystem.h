#pragma once
// The UI's per-frame work over every canvas of the current runtime: pointer dispatch (after input is read),
// layout groups, and the draw list (at render). Install hooks it into an app; code without an app calls
// the steps itself. All state is per process; Install and Reset start it afresh.
#include <memory>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class App;
class Behaviour;
class Node;
class Runtime;

class UiSystem {
public:
    // Adds the frame hooks to `app` (once per app): Input -> ProcessPointer; Render -> Layout, BuildDrawList
    // and drawing the list with the app's renderer (UiRenderer). Text is measured with the renderer's font.
    // Install after the hooks that draw the world, so the UI's camera pass comes last and draws on top.
    static void Install(App& app);
    static void Reset();

    static void Layout(Runtime& runtime);
    static void ProcessPointer(Runtime& runtime);
    static void BuildDrawList(Runtime& runtime);
    // The list built by the last BuildDrawList.
    static const UiDrawList& DrawList();

    // The topmost node whose graphic the pointer at `canvasPoint` hits (null: none). Up-to-date layout.
    static Node* Raycast(Runtime& runtime, glm::vec2 canvasPoint);
    // Whether the pointer (window pixels) is over some UI; the battle uses it to ignore taps on the HUD.
    static bool IsPointerOverUi(Runtime& runtime, glm::vec2 screenPoint);

    // The widget holding keyboard focus (an input field being edited), or null.
    static Behaviour* Focused();
    static void SetFocus(Behaviour* widget);

    static const TextMeasurer& GetTextMeasurer();
    // Null puts the estimate back.
    static void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace Engine
