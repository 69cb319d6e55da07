/*
 * Builds ready-made widgets as small node trees. CreateRect makes a child node with a
 * RectTransform, CreateImage and CreateText add a graphic to it, and the larger builders hang
 * child nodes below such a node, add the widget behaviour to it and point the behaviour's
 * references at the children. Callers get the behaviour back and can adjust it further.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine::Ui {

// Made without a parent and given no RectTransform here, since NodeRect takes the rect of a canvas
// node from the Canvas itself.
Node* CreateCanvas(Runtime& runtime, std::string name, int sortOrder) {
    Node* node = runtime.CreateNode(std::move(name));
    node->AddBehaviour<Canvas>()->SortOrder = sortOrder;
    return node;
}

// The anchor also becomes the pivot, so anchor {1, 1} with position {-10, -10} keeps the top-right
// corner 10 units inside the parent's.
Node* CreateRect(Node& parent, std::string name, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    Node* node = parent.GetRuntime().CreateNode(std::move(name), &parent);
    node->AddBehaviour<RectTransform>()->Place(anchor, size, position);
    return node;
}

Image* CreateImage(Node& parent, std::string name, glm::vec2 size, glm::vec2 position, glm::vec4 color,
                   std::string sprite, glm::vec2 anchor) {
    Node* node = CreateRect(parent, std::move(name), size, position, anchor);
    auto* image = node->AddBehaviour<Image>();
    image->Color = color;
    image->Sprite = std::move(sprite);
    return image;
}

Text* CreateText(Node& parent, std::string name, std::string content, float fontSize, glm::vec2 size,
                 glm::vec2 position, glm::vec2 anchor) {
    Node* node = CreateRect(parent, std::move(name), size, position, anchor);
    auto* text = node->AddBehaviour<Text>();
    text->Content = std::move(content);
    text->FontSize = fontSize;
    return text;
}

namespace {
Text* StretchedText(Node& parent, std::string name, std::string content, float fontSize) {
    // The zero size is only a placeholder, as Stretch replaces both the anchors and the size
    // delta.
    Text* text = CreateText(parent, std::move(name), std::move(content), fontSize, {0, 0});
    text->GetNode().GetBehaviour<RectTransform>()->Stretch();
    return text;
}
}  // namespace

Button* CreateButton(Node& parent, std::string name, std::string label, glm::vec2 size, glm::vec2 position,
                     glm::vec2 anchor) {
    Image* image =
        CreateImage(parent, std::move(name), size, position, {0.25f, 0.45f, 0.85f, 1.0f}, {}, anchor);
    Node& node = image->GetNode();
    // An empty label makes no text child at all. The font size follows the height: a button 60
    // high gets 27. Text does not take the pointer by default, so a press on the label lands on
    // the button's image.
    if (!label.empty()) StretchedText(node, "Text", std::move(label), size.y * 0.45f);
    return node.AddBehaviour<Button>();
}

Toggle* CreateToggle(Node& parent, std::string name, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    Image* image =
        CreateImage(parent, std::move(name), size, position, {0.3f, 0.3f, 0.35f, 1.0f}, {}, anchor);
    Node& node = image->GetNode();
    // A press that hits the mark still reaches the toggle, because handlers are looked up at or
    // above the graphic that was hit.
    Image* mark = CreateImage(node, "Checkmark", size * 0.6f, {0, 0}, {0.3f, 0.9f, 0.4f, 1.0f});
    auto* toggle = node.AddBehaviour<Toggle>();
    toggle->Checkmark = Ref<Node>(&mark->GetNode());
    // A new toggle is off and nothing here calls its Set, so the mark is hidden by hand to match.
    mark->GetNode().SetActive(false);
    return toggle;
}

Slider* CreateSlider(Node& parent, std::string name, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    Image* track =
        CreateImage(parent, std::move(name), size, position, {0.2f, 0.2f, 0.25f, 1.0f}, {}, anchor);
    Node& node = track->GetNode();
    Image* fill = CreateImage(node, "Fill", {0, 0}, {0, 0}, {0.3f, 0.8f, 0.4f, 1.0f});
    // Covers the whole track; the visible part comes from FillAmount, not from the rect's size.
    fill->GetNode().GetBehaviour<RectTransform>()->Stretch();
    fill->RaycastTarget = false;
    // A square as wide as the track is high. Its place along the track is set by the slider
    // through the anchors.
    Image* handle = CreateImage(node, "Handle", {size.y, size.y}, {0, 0}, {1, 1, 1, 1});
    handle->RaycastTarget = false;
    auto* slider = node.AddBehaviour<Slider>();
    slider->Fill = Ref<Image>(fill);
    slider->Handle = Ref<RectTransform>(handle->GetNode().GetBehaviour<RectTransform>());
    // The value is already 0, but Set still updates the visuals, which empties the fill and moves
    // the handle to the start.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

Dropdown* CreateDropdown(Node& parent, std::string name, std::vector<std::string> options, glm::vec2 size,
                         glm::vec2 position, glm::vec2 anchor) {
    Image* image =
        CreateImage(parent, std::move(name), size, position, {0.2f, 0.22f, 0.3f, 1.0f}, {}, anchor);
    Node& node = image->GetNode();
    Text* caption = StretchedText(node, "Caption", {}, size.y * 0.45f);
    auto* dropdown = node.AddBehaviour<Dropdown>();
    // Assigned before SetOptions, so the dropdown already has its caption when the options arrive.
    dropdown->Caption = Ref<Text>(caption);
    dropdown->SetOptions(std::move(options));
    return dropdown;
}

InputField* CreateInputField(Node& parent, std::string name, glm::vec2 size, glm::vec2 position,
                             std::string placeholder, glm::vec2 anchor) {
    Image* image =
        CreateImage(parent, std::move(name), size, position, {0.95f, 0.95f, 0.95f, 1.0f}, {}, anchor);
    Node& node = image->GetNode();
    Text* text = StretchedText(node, "Text", {}, size.y * 0.45f);
    text->Color = {0.1f, 0.1f, 0.1f, 1.0f};
    text->Align = UiTextAlign::Left;
    // Fills the same rect as the text above, with the same font size and alignment, so the hint
    // sits exactly where typed text appears.
    Text* hint = StretchedText(node, "Placeholder", std::move(placeholder), size.y * 0.45f);
    hint->Color = {0.5f, 0.5f, 0.5f, 1.0f};
    hint->Align = UiTextAlign::Left;
    auto* field = node.AddBehaviour<InputField>();
    field->Label = Ref<Text>(text);
    field->Placeholder = Ref<Text>(hint);
    return field;
}

ScrollView* CreateScrollView(Node& parent, std::string name, glm::vec2 size, glm::vec2 contentSize,
                             glm::vec2 position, bool vertical, glm::vec2 anchor) {
    // Fully transparent, so the scroll view's node carries a graphic without painting a
    // background.
    Image* area = CreateImage(parent, std::move(name), size, position, {0, 0, 0, 0}, {}, anchor);
    Node& node = area->GetNode();
    Node* viewport = CreateRect(node, "Viewport", {0, 0});
    viewport->GetBehaviour<RectTransform>()->Stretch();
    // The mask sits on the viewport, between the scroll view and the content, so it clips
    // everything placed in the content.
    viewport->AddBehaviour<RectMask>();
    Node* content = CreateRect(*viewport, "Content", contentSize);
    auto* rt = content->GetBehaviour<RectTransform>();
    // Pinning the content's top-left corner to the viewport's makes both offsets start at 0.
    rt->AnchorMin = rt->AnchorMax = rt->Pivot = {0.0f, 1.0f};
    if (vertical) {
        // A vertical view stretches the content to the viewport's width, so contentSize.x has no
        // effect; a horizontal one keeps both given sizes.
        rt->AnchorMax.x = 1.0f;
        rt->SizeDelta.x = 0.0f;
    }
    auto* scroll = node.AddBehaviour<ScrollView>();
    scroll->Viewport = Ref<RectTransform>(viewport->GetBehaviour<RectTransform>());
    scroll->Content = Ref<RectTransform>(rt);
    // Exactly one axis scrolls; callers that want both can set the other flag on the result.
    scroll->Vertical = vertical;
    scroll->Horizontal = !vertical;
    return scroll;
}

ModalBlocker* CreateBlocker(Node& parent, std::string name) {
    Node* node = CreateRect(parent, std::move(name), {0, 0});
    // Stretched over the whole parent, so the parent chosen decides how much the blocker covers.
    node->GetBehaviour<RectTransform>()->Stretch();
    return node->AddBehaviour<ModalBlocker>();
}

Joystick* CreateJoystick(Node& parent, std::string name, float radius, glm::vec2 position, glm::vec2 anchor) {
    // Radius 80 gives a base 160 across and a knob 72 across.
    glm::vec2 size{radius * 2.0f, radius * 2.0f};
    Image* base = CreateImage(parent, std::move(name), size, position, {1, 1, 1, 0.25f}, {}, anchor);
    Node& node = base->GetNode();
    Image* knob = CreateImage(node, "Knob", size * 0.45f, {0, 0}, {1, 1, 1, 0.8f});
    // Presses pass the knob and land on the base, whose node holds the joystick.
    knob->RaycastTarget = false;
    auto* joystick = node.AddBehaviour<Joystick>();
    joystick->Knob = Ref<RectTransform>(knob->GetNode().GetBehaviour<RectTransform>());
    joystick->Radius = radius;
    return joystick;
}

}  // namespace Engine::Ui
