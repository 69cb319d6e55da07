/*
 * Edits a UTF-8 string from each frame's keyboard input and derives the label and placeholder from
 * it. Text changes go through Assign, which refreshes the display before notifying. UiSystem holds
 * the focus, while _editing records that an OnEndEdit is still due, so Update can finish an edit
 * whose focus was moved elsewhere.
 */
#include "engine/ui/InputField.h"

#include <SDL_keycode.h>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void InputField::SetText(const std::string& text) {
    Assign(text, true);
}
void InputField::SetTextWithoutNotify(const std::string& text) {
    Assign(text, false);
}

void InputField::Assign(const std::string& text, bool notify) {
    if (text == _text) return;
    _text = text;
    Refresh();
    if (notify) OnValueChanged.Invoke(_text);
}

void InputField::Refresh() {
    if (ContentType == InputContentType::Password)
        _display.assign(CodePoints(_text), '*');
    else
        _display = _text;
    if (Text* label = Label.Get()) label->Content = _display;
    if (Node* placeholder = Placeholder ? &Placeholder->GetNode() : nullptr)
        placeholder->SetActive(_text.empty());
}

bool InputField::IsFocused() const {
    return UiSystem::Focused() == this;
}

void InputField::Focus() {
    if (!Interactable) return;
    // The previous holder ends its edit, firing its OnEndEdit, before this one begins. Focusing
    // the field that already has focus skips this, so a second click does not end the edit.
    if (Behaviour* other = UiSystem::Focused(); other && other != this)
        if (auto* handler = dynamic_cast<PointerHandler*>(other)) handler->OnDeselect();
    UiSystem::SetFocus(this);
    _editing = true;
}

void InputField::Blur() {
    if (IsFocused()) UiSystem::SetFocus(nullptr);
    if (!_editing) return;
    // Cleared before the event, so a listener that calls Blur again does not fire it twice.
    _editing = false;
    OnEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}
void InputField::OnDeselect() {
    Blur();
}

void InputField::Update() {
    if (!_editing) return;
    if (!IsFocused()) {
        Blur();
        return;
    }
    const bool enter = Input::KeyDownThisFrame(SDLK_RETURN) || Input::KeyDownThisFrame(SDLK_KP_ENTER);
    const bool backspace = Input::KeyDownThisFrame(SDLK_BACKSPACE);
    if (Input::TextThisFrame().empty() && !backspace && !enter) return;
    // Edits a copy, so all of a frame's typing and Backspace give at most one OnValueChanged.
    std::string text = _text;
    bool changed = false;
    for (unsigned char c : Input::TextThisFrame()) {
        if (c < 0x20 || c == 0x7F) continue;  // control characters are not text
        bool starts = (c & 0xC0) != 0x80;
        // Checked only where a code point starts, so its continuation bytes are never cut off; the
        // rest of the frame's input is dropped.
        if (starts && CharacterLimit > 0 && CodePoints(text) >= static_cast<size_t>(CharacterLimit)) break;
        text.push_back(static_cast<char>(c));
        changed = true;
    }
    if (backspace && !text.empty()) {
        // Steps back to the last code point's first byte: with a three-byte character ending a
        // five-byte text, end goes 4, 3, 2 and erase(2) removes all three bytes.
        size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.erase(end);
        changed = true;
    }
    if (changed) SetText(text);
    // Comes after SetText, so OnEndEdit receives what was typed in the same frame.
    if (enter) Blur();
}

}  // namespace Engine
