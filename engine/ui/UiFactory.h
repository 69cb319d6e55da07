#pragma once
// Builders for common widget trees, used by screens and tests. Every node they make carries a
// RectTransform; sizes and positions are canvas units, `anchor` is also the pivot.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Button;
class Dropdown;
class Image;
class InputField;
class Joystick;
class ModalBlocker;
class Node;
class Runtime;
class ScrollView;
class Slider;
class Text;
class Toggle;

namespace Ui {

inline constexpr glm::vec2 CENTER{0.5f, 0.5f};

// A root node with a Canvas.
Node* CreateCanvas(Runtime& runtime, std::string name, int sortOrder = 0);
Node* CreateRect(Node& parent, std::string name, glm::vec2 size, glm::vec2 position = {0, 0},
                 glm::vec2 anchor = CENTER);
Image* CreateImage(Node& parent, std::string name, glm::vec2 size, glm::vec2 position = {0, 0},
                   glm::vec4 color = {1, 1, 1, 1}, std::string sprite = {}, glm::vec2 anchor = CENTER);
Text* CreateText(Node& parent, std::string name, std::string content, float fontSize, glm::vec2 size,
                 glm::vec2 position = {0, 0}, glm::vec2 anchor = CENTER);
// Image + Button, with a child "Text" label when `label` is not empty.
Button* CreateButton(Node& parent, std::string name, std::string label, glm::vec2 size,
                     glm::vec2 position = {0, 0}, glm::vec2 anchor = CENTER);
// Image + Toggle, child "Checkmark".
Toggle* CreateToggle(Node& parent, std::string name, glm::vec2 size, glm::vec2 position = {0, 0},
                     glm::vec2 anchor = CENTER);
// Track image + Slider, children "Fill" (the slider's fill image) and "Handle".
Slider* CreateSlider(Node& parent, std::string name, glm::vec2 size, glm::vec2 position = {0, 0},
                     glm::vec2 anchor = CENTER);
// Image + Dropdown, child "Caption".
Dropdown* CreateDropdown(Node& parent, std::string name, std::vector<std::string> options, glm::vec2 size,
                         glm::vec2 position = {0, 0}, glm::vec2 anchor = CENTER);
// Image + InputField, children "Text" and "Placeholder".
InputField* CreateInputField(Node& parent, std::string name, glm::vec2 size, glm::vec2 position = {0, 0},
                             std::string placeholder = {}, glm::vec2 anchor = CENTER);
// ScrollView on a transparent hit area, child "Viewport" (masked) holding "Content" (anchored top-left,
// as wide as the viewport for vertical views).
ScrollView* CreateScrollView(Node& parent, std::string name, glm::vec2 size, glm::vec2 contentSize,
                             glm::vec2 position = {0, 0}, bool vertical = true, glm::vec2 anchor = CENTER);
// A blocker filling its parent.
ModalBlocker* CreateBlocker(Node& parent, std::string name);
// Base image + Joystick, child "Knob".
Joystick* CreateJoystick(Node& parent, std::string name, float radius, glm::vec2 position = {0, 0},
                         glm::vec2 anchor = CENTER);

}  // namespace Ui
}  // namespace Engine
