#pragma once
// Drives the UI in tests through the same path the mouse takes: it feeds engine Input (pointer moves,
// button, keys, text) and steps the app's frames. Widgets are found by path from a root
// ("Canvas/Panel/Button") or, failing that, by node name anywhere (first active match, depth first).
// Installs the UI system on the app.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace Engine {

class App;
class Node;

class UiTestDriver {
public:
    explicit UiTestDriver(App& app, float frameSeconds = 1.0f / 60.0f);
    ~UiTestDriver();
    UiTestDriver(const UiTestDriver&) = delete;
    UiTestDriver& operator=(const UiTestDriver&) = delete;

    Node* Find(std::string_view pathOrName) const;
    // Centre of the widget's rect in canvas units (false, logged, when it is missing or hidden). What a
    // press there reaches is whatever is on top, as for a player.
    bool CenterOf(std::string_view pathOrName, glm::vec2& out) const;

    // Press and release at the widget's centre (two frames). False, logged, when it is missing or hidden.
    bool Click(std::string_view pathOrName);
    void ClickAt(glm::vec2 canvasPoint);
    // Press at the widget's centre, move by `delta` (canvas units) over `steps` frames, release.
    bool Drag(std::string_view pathOrName, glm::vec2 delta, int steps = 5);
    void DragFromTo(glm::vec2 from, glm::vec2 to, int steps = 5, bool release = true);
    void PointerDown(glm::vec2 canvasPoint);
    void PointerMove(glm::vec2 canvasPoint);
    void PointerUp();
    // Clicks the field (when given) and types the text in one frame.
    bool Type(std::string_view pathOrName, const std::string& text);
    void TypeText(const std::string& text);
    // Presses and releases a key (SDL key code) over two frames.
    void PressKey(int keyCode);

    void Step(int frames = 1);
    App& GetApp() { return _app; }

private:
    App& _app;
    float _frameSeconds;
    int _hook = 0;
    std::string _pendingText;
    int _pendingKey = 0;
    int _releaseKey = 0;
};

}  // namespace Engine
