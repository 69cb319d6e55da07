#pragma once
// A message popup over the whole screen: a text, an optional close button, and a message that can be
// built up piece by piece (WriteMessage) and shown later. Without a live instance every call does nothing.
// The builder sets Panel, TxtMessage and BtnClose.
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/Singleton.h"

namespace Core::UI {

class UIMessageMN : public Core::DesignPattern::Singleton<UIMessageMN> {
public:
    Engine::Ref<Engine::Node> Panel;
    Engine::Ref<Engine::Text> TxtMessage;
    Engine::Ref<Engine::Button> BtnClose;

    // fontSize -1 keeps the label's size.
    static void ShowMessage(std::string_view message, int fontSize = -1, bool canClose = true);
    // Shows the accumulated message.
    static void ShowMessage(int fontSize = -1, bool canClose = true);
    static void WriteMessage(std::string_view text);
    static void ClearMessage();
    static void CloseMessage();

    const std::string& Message() const { return _message; }

private:
    void Show(const std::string& message, int fontSize, bool canClose);
    std::string _message;
};

}  // namespace Core::UI
