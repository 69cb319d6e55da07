#pragma once
// The framework's login scene controller: switches between the login and the registration form and shows
// the info line (errors in the error colour, a registration's success in the success colour).
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/UILogin.h"
#include "game/core/ui/UIRegister.h"

namespace Core::Login {

class UILoginController : public Core::DesignPattern::Singleton<UILoginController> {
public:
    static constexpr const char* SUCCESS_REGISTER = "Success Register";

    // Scene settings, before the creation step (which wires the forms).
    UILoginController() = default;
    UILoginController(Engine::Text* info, Engine::Node* infoObject, UILogin* login, UIRegister* registration) {
        SetWidgets(info, infoObject, login, registration);
    }
    void SetWidgets(Engine::Text* info, Engine::Node* infoObject, UILogin* login, UIRegister* registration);
    Engine::Color ColorError{0.9f, 0.25f, 0.2f, 1.0f};
    Engine::Color ColorSuccess{0.3f, 0.85f, 0.35f, 1.0f};

    // Hides both forms, then shows `panel` when given.
    virtual void TurnOffPanels(Engine::Node* panel);
    virtual void OpenInfoError(const std::string& text);
    virtual void OpenInfoSuccess(const std::string& text);

protected:
    void Awake() override;

private:
    void OpenInfo(const std::string& text, Engine::Color color);
    Engine::Node* LoginPanel() const;
    Engine::Node* RegisterPanel() const;

    Engine::Ref<Engine::Text> _txtInfo;
    Engine::Ref<Engine::Node> _objInfo;
    Engine::Ref<UILogin> _uiLogin;
    Engine::Ref<UIRegister> _uiRegister;
};

}  // namespace Core::Login
