/*
 * Static calls reach the live popup and end in Show, which applies text, size and close button to
 * whichever widgets are set.
 */
#include "game/core/ui/UIMessageMN.h"

namespace Core::UI {

void UIMessageMN::Show(const std::string& message, int fontSize, bool canClose) {
    if (Engine::Node* panel = Panel.Get()) panel->SetActive(true);
    if (Engine::Text* label = TxtMessage.Get()) {
        label->Content = message;
        // The size is written to the label itself, so it persists: 30 followed by -1 still shows
        // 30.
        if (fontSize != -1) label->FontSize = static_cast<float>(fontSize);
    }
    if (Engine::Button* button = BtnClose.Get()) button->GetNode().SetActive(canClose);
}

void UIMessageMN::ShowMessage(std::string_view message, int fontSize, bool canClose) {
    if (auto popup = Instance()) popup->Show(std::string(message), fontSize, canClose);
}

void UIMessageMN::ShowMessage(int fontSize, bool canClose) {
    // Showing does not empty the accumulated text; it keeps growing until ClearMessage.
    if (auto popup = Instance()) popup->Show(popup->_message, fontSize, canClose);
}

void UIMessageMN::WriteMessage(std::string_view text) {
    if (auto popup = Instance()) popup->_message += text;
}

void UIMessageMN::ClearMessage() {
    if (auto popup = Instance()) popup->_message.clear();
}

void UIMessageMN::CloseMessage() {
    if (auto popup = Instance())
        if (Engine::Node* panel = popup->Panel.Get()) panel->SetActive(false);
}

}  // namespace Core::UI
