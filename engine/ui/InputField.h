#pragma once
// A one-line text entry. A click gives it the keyboard; typed text is appended (up to CharacterLimit
// code points when above 0), Backspace removes the last code point, Enter or a press elsewhere ends the
// edit. Password fields show one '*' per code point. Label shows the text, Placeholder shows while empty.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

enum class InputContentType { Standard, Password };

class InputField : public Behaviour, public PointerHandler {
public:
    bool Interactable = true;
    InputContentType ContentType = InputContentType::Standard;
    int CharacterLimit = 0;
    Ref<Text> Label;
    Ref<Text> Placeholder;
    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // What the label shows (masked for passwords).
    const std::string& DisplayText() const { return _display; }

    bool IsFocused() const;
    void Focus();
    // Ends the edit (OnEndEdit) when it has the keyboard.
    void Blur();

    void OnPointerClick(const PointerEvent&) override;
    void OnDeselect() override;

protected:
    void Awake() override { Refresh(); }
    void Update() override;
    void OnDisable() override { Blur(); }

private:
    void Assign(const std::string& text, bool notify);
    void Refresh();

    std::string _text;
    std::string _display;
    bool _editing = false;
};

}  // namespace Engine
