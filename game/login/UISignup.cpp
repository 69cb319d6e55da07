/*
 * Checks the confirmation locally, registers the account with the backend and reports the result
 * through ActionSuccess or ActionError. _isPending blocks a second request from the moment one is
 * sent until its reply arrives.
 */
#include "game/login/UISignup.h"

#include "game/core/mn/PlayFabMN.h"

namespace Vantor::Login {

using Core::PlayFab::PlayFabMN;
using namespace Platform::Backend;

void UISignup::Awake() {
    for (auto* field : {_inputPassword.Get(), _inputConfirmPassword.Get()}) {
        if (field) field->ContentType = Engine::InputContentType::Password;
    }
    if (_btnRegister) _btnRegister->OnClick.AddListener([this] { RegisterEmail(); });
    if (_btnGoLogin) {
        _btnGoLogin->OnClick.AddListener([this] {
            if (ActionGoLogin) ActionGoLogin();
        });
    }
}

void UISignup::SetPending(bool isPending) {
    _isPending = isPending;
    if (_btnRegister) _btnRegister->Interactable = !isPending;
}

void UISignup::RegisterEmail() {
    if (_isPending) return;
    // A field missing from the scene reads as empty text. The one local check is that the two
    // passwords match, so two empty ones pass and the backend decides.
    const std::string email = _inputEmail ? _inputEmail->GetText() : std::string();
    const std::string password = _inputPassword ? _inputPassword->GetText() : std::string();
    const std::string confirm = _inputConfirmPassword ? _inputConfirmPassword->GetText() : std::string();
    if (confirm != password) {
        if (ActionError) ActionError(TEXT_WRONG_CONFIRM);
        return;
    }
    SetPending(true);
    RegisterPlayFabUserRequest request;
    request.Email = email;
    request.Password = password;
    // The Ref covers a form destroyed before the reply. The success callback also keeps copies of
    // the address and password, so the login it saves is the one registered even if the fields
    // change meanwhile.
    auto self = Engine::Ref<UISignup>(this);
    BackendClient::Default().RegisterPlayFabUser(
        request,
        [self, email, password](const RegisterPlayFabUserResult&) {
            if (!self) return;
            self->SetPending(false);
            if (self->ActionSuccess) self->ActionSuccess(TEXT_ACCOUNT_READY);
            PlayFabMN::SaveLoginInfoEmail(email, password, false);
        },
        [self](const BackendError& error) {
            if (!self) return;
            self->SetPending(false);
            if (self->ActionError) self->ActionError(error.ErrorMessage);
        });
}

}  // namespace Vantor::Login
