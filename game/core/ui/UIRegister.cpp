/*
 * Turns the form's inputs into an account registration and reports the outcome through callbacks
 * that the owner may leave unset. Awake wires the buttons. RegisterEmail compares the passwords
 * locally, opens the loading screen and sends the request, and both reply handlers close that
 * screen again.
 */
#include "game/core/ui/UIRegister.h"

#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/UILoadingMN.h"
#include "platform/backend/BackendClient.h"

namespace Core::Login {

using Core::Loading::UILoadingMN;
using Core::PlayFab::PlayFabMN;
using Platform::Backend::BackendClient;
using Platform::Backend::BackendError;
using Platform::Backend::RegisterPlayFabUserResult;

void UIRegister::Awake() {
    Engine::Ref<UIRegister> self(this);
    if (Engine::Button* button = _widgets.BtnRegister.Get())
        button->OnClick.AddListener([self] {
            if (UIRegister* form = self.Get()) form->RegisterEmail();
        });
    if (Engine::Button* button = _widgets.BtnGoLogin.Get())
        button->OnClick.AddListener([self] {
            // The callback is looked up at click time, so it can be assigned after Awake has run.
            if (UIRegister* form = self.Get(); form && form->ActionGoLogin) form->ActionGoLogin();
        });
}

// A missing field reads as empty text, so a form without the confirmation input refuses a
// non-empty password as a mismatch.
std::string UIRegister::TextOf(const Engine::Ref<Engine::InputField>& input) {
    Engine::InputField* field = input.Get();
    return field ? field->GetText() : std::string();
}

void UIRegister::RegisterEmail() {
    const std::string password = TextOf(_widgets.InputPassword);
    // This check must stay ahead of OpenLoading, because the early return never closes a loading
    // screen.
    if (TextOf(_widgets.InputConfirmPassword) != password) {
        if (ActionError) ActionError(WRONG_CONFIRM_PASSWORD);
        return;
    }
    UILoadingMN::OpenLoading(Core::Loading::TypeLoading::SceneLoading);
    const std::string email = TextOf(_widgets.InputEmail);
    Engine::Ref<UIRegister> self(this);
    BackendClient::Default().RegisterPlayFabUser(
        {email, password, TextOf(_widgets.InputName)},
        [self, email, password](const RegisterPlayFabUserResult&) {
            // The form may be gone when the reply comes. Its callback is then skipped, but the
            // login is still saved and the loading screen still closes.
            if (UIRegister* form = self.Get(); form && form->ActionSuccess) form->ActionSuccess();
            PlayFabMN::SaveLoginInfoEmail(email, password, false);
            UILoadingMN::CloseLoading();
        },
        [self](const BackendError& error) {
            if (UIRegister* form = self.Get(); form && form->ActionError) form->ActionError(error.ErrorMessage);
            UILoadingMN::CloseLoading();
        });
}

}  // namespace Core::Login
