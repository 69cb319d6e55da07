/*
 * Holds one global input state that the Feed calls write and the query calls read. Held states
 * last until a release is fed, while edges and text pile up until NewFrame clears them. The state
 * has no lock, so feed and read it on one thread.
 */
#include "engine/input/Input.h"

#include <unordered_set>

namespace Engine {
namespace {

struct InputState {
    glm::vec2 Pointer{0.0f};
    bool Held = false;
    bool Down = false;
    bool Up = false;
    std::unordered_set<int> Keys;
    std::unordered_set<int> KeysDown;
    std::string Text;
};

InputState g_input;

}  // namespace

glm::vec2 Input::PointerPosition() { return g_input.Pointer; }
bool Input::PointerHeld() { return g_input.Held; }
bool Input::PointerDownThisFrame() { return g_input.Down; }
bool Input::PointerUpThisFrame() { return g_input.Up; }
bool Input::KeyHeld(int keyCode) { return g_input.Keys.count(keyCode) > 0; }
bool Input::KeyDownThisFrame(int keyCode) { return g_input.KeysDown.count(keyCode) > 0; }
const std::string& Input::TextThisFrame() { return g_input.Text; }

void Input::FeedPointerMove(glm::vec2 position) { g_input.Pointer = position; }

void Input::FeedPointerButton(bool down) {
    // A repeated press raises no second edge. A press and release fed in one frame leave Down and
    // Up both true.
    if (down == g_input.Held) return;
    g_input.Held = down;
    if (down) g_input.Down = true;
    else g_input.Up = true;
}

void Input::FeedKey(int keyCode, bool down) {
    if (down) {
        // insert reports true only for a key not yet held, so key repeat is no new press.
        if (g_input.Keys.insert(keyCode).second) g_input.KeysDown.insert(keyCode);
    } else {
        g_input.Keys.erase(keyCode);
    }
}

void Input::FeedText(const std::string& utf8) { g_input.Text += utf8; }

void Input::NewFrame() {
    g_input.Down = false;
    g_input.Up = false;
    g_input.KeysDown.clear();
    g_input.Text.clear();
}

void Input::Reset() { g_input = InputState{}; }

}  // namespace Engine
