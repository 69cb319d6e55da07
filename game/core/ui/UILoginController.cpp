/*
 * Connects the two forms by assigning their callbacks in Awake, so the forms know nothing of each
 * other or of this controller. A form reports an error, a success or a wish to switch, and the
 * callback turns that into an info line, a panel change or both. Each panel is simply the node its
 * form sits on.
 */
#include "game/core/ui/UILoginController.h"

namespace Core::Login {

void UILoginController::SetWidgets(Engine::Text* info, Engine::Node* infoObject, UILogin* login,
                                   UIRegister* registration) {
    _txtInfo = Engine::Ref<Engine::Text>(info);
    _objInfo = Engine::Ref<Engine::Node>(infoObject);
    _uiLogin = Engine::Ref<UILogin>(login);
    _uiRegister = Engine::Ref<UIRegister>(registration);
}

Engine::Node* UILoginController::LoginPanel() const {
    UILogin* login = _uiLogin.Get();
    return login ? &login->GetNode() : nullptr;
}

Engine::Node* UILoginController::RegisterPanel() const {
    UIRegister* registration = _uiRegister.Get();
    return registration ? &registration->GetNode() : nullptr;
}

void UILoginController::Awake() {
    Singleton::Awake();
    // The callbacks live in the forms and may outlast this controller, so they check a reference
    // before using it.
    Engine::Ref<UILoginController> self(this);
    if (UILogin* login = _uiLogin.Get()) {
        login->ActionError = [self](const std::string& text) {
            if (UILoginController* c = self.Get()) {
                c->OpenInfoError(text);
                c->TurnOffPanels(c->LoginPanel());
            }
        };
        login->ActionGoRegister = [self] {
            if (UILoginController* c = self.Get()) c->TurnOffPanels(c->RegisterPanel());
        };
    }
    if (UIRegister* registration = _uiRegister.Get()) {
        // Unlike the login's error callback, this one changes no panel, so the user stays on the
        // form that reported the problem.
        registration->ActionError = [self](const std::string& text) {
            if (UILoginController* c = self.Get()) c->OpenInfoError(text);
        };
        registration->ActionSuccess = [self] {
            if (UILoginController* c = self.Get()) {
                c->OpenInfoSuccess(SUCCESS_REGISTER);
                c->TurnOffPanels(c->LoginPanel());
            }
        };
        registration->ActionGoLogin = [self] {
            if (UILoginController* c = self.Get()) c->TurnOffPanels(c->LoginPanel());
        };
    }
}

// Hiding comes first because the panel to show is normally one of these two; in the reverse order
// it would be switched off again. With null, both stay hidden.
void UILoginController::TurnOffPanels(Engine::Node* panel) {
    if (Engine::Node* login = LoginPanel()) login->SetActive(false);
    if (Engine::Node* registration = RegisterPanel()) registration->SetActive(false);
    if (panel) panel->SetActive(true);
}

void UILoginController::OpenInfoError(const std::string& text) {
    OpenInfo(text, ColorError);
}

void UILoginController::OpenInfoSuccess(const std::string& text) {
    OpenInfo(text, ColorSuccess);
}

// The node and the label are checked separately, so either can be absent and the other still
// updates.
void UILoginController::OpenInfo(const std::string& text, Engine::Color color) {
    if (Engine::Node* info = _objInfo.Get()) info->SetActive(true);
    if (Engine::Text* label = _txtInfo.Get()) {
        label->Content = text;
        label->Color = color;
    }
}

}  // namespace Core::Login
