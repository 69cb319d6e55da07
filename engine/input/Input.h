#pragma once
// Input state of the current frame: one pointer (the mouse standing in for touch) and the keyboard.
// The app feeds it from window events; tests feed it directly through the same calls.
#include <glm/vec2.hpp>
#include <string>

namespace Engine {

class Input {
public:
    // Pointer position in the frame's pixels (drawable pixels, so HiDPI windows match the canvas), origin
    // top-left.
    static glm::vec2 PointerPosition();
    static bool PointerHeld();
    static bool PointerDownThisFrame();
    static bool PointerUpThisFrame();

    static bool KeyHeld(int keyCode);         // SDL key codes
    static bool KeyDownThisFrame(int keyCode);
    // Text typed this frame (UTF-8).
    static const std::string& TextThisFrame();

    // --- feeding
    static void FeedPointerMove(glm::vec2 position);
    static void FeedPointerButton(bool down);
    static void FeedKey(int keyCode, bool down);
    static void FeedText(const std::string& utf8);
    // Clears the this-frame flags; called once at the start of each frame, before new events are fed.
    static void NewFrame();
    static void Reset();
};

}  // namespace Engine
