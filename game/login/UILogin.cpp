/*
 * Turns a press on a login button, or a saved login, into one backend request and reports the
 * outcome through ActionSuccess or ActionError. LoginEmail and LoginGuest each build a request and
 * pass SendLogin two functions: one that sends it, one that saves the login once it has succeeded.
 * Both share _isPending, so a second login cannot start while the first is open.
 */
#include "game/login/UILogin.h"

#include "game/core/mn/LoginInfo.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/UILoadingMN.h"

namespace Vantor::Login {

using Core::PlayFab::PlayFabMN;
using namespace Platform::Backend;

void UILogin::Awake() {
    if (_inputPassword) _inputPassword->ContentType = Engine::InputContentType::Password;
    if (_btnLogin) _btnLogin->OnClick.AddListener([this] { LoginEmail(); });
    if (_btnGuest) _btnGuest->OnClick.AddListener([this] { LoginGuest(); });
    if (_btnGoRegister) {
        _btnGoRegister->OnClick.AddListener([this] {
            if (ActionGoRegister) ActionGoRegister();
        });
    }
}

void UILogin::Start() {
    // SetUp has to come first: an automatic e-mail login reads the address and password from the
    // fields that SetUp fills.
    SetUp();
    AutoLogin();
}

std::string UILogin::Typed(const Engine::Ref<Engine::InputField>& field) const {
    return field ? field->GetText() : std::string();
}

bool UILogin::IsAutoLoginOn() const {
    return _tglAutoLogin && _tglAutoLogin->IsOn();
}

void UILogin::SetPending(bool isPending) {
    _isPending = isPending;
    if (_btnLogin) _btnLogin->Interactable = !isPending;
    if (_btnGuest) _btnGuest->Interactable = !isPending;
}

void UILogin::SetUp() {
    Core::Login::LoginInfo info;
    if (!PlayFabMN::TryLoadLoginInfo(info)) return;
    if (_inputEmail && info.Email && !info.Email->empty()) _inputEmail->SetText(*info.Email);
    if (_inputPassword && info.Password && !info.Password->empty()) _inputPassword->SetText(*info.Password);
}

void UILogin::AutoLogin() {
    Core::Login::LoginInfo info;
    if (!PlayFabMN::TryLoadLoginInfo(info) || !info.IsAutoLogin) return;
    switch (info.TypeLogin) {
        case Core::Login::TypeLogin::CustomID:
            LoginGuest();
            break;
        case Core::Login::TypeLogin::Email:
            LoginEmail();
            break;
        default:
            break;
    }
}

void UILogin::SendLogin(const std::function<void(ResultCallback<LoginResult>, ErrorCallback)>& send,
                        std::function<void(bool isAutoLogin)> save) {
    // AutoLogin and outside callers reach this point without pressing a button, so the flag is
    // tested here as well.
    if (_isPending) return;
    SetPending(true);
    // The reply can arrive after the form is gone; both callbacks test this Ref and then do
    // nothing.
    auto self = Engine::Ref<UILogin>(this);
    send(
        [self, save = std::move(save)](const LoginResult& result) {
            if (!self) return;
            // The toggle is read when the reply arrives, so a change made during the wait counts.
            // The pending state stays set after a success; UILoginController::OnLoginError clears
            // it when the login is refused later.
            save(self->IsAutoLoginOn());
            if (self->ActionSuccess) self->ActionSuccess(result);
        },
        [self](const BackendError& error) {
            if (!self) return;
            self->SetPending(false);
            self->OnErrorLogin(error);
        });
    Core::Loading::UILoadingMN::OpenLoading(Core::Loading::TypeLoading::SceneLoading);
}

void UILogin::LoginEmail() {
    LoginWithEmailAddressRequest request;
    request.Email = Typed(_inputEmail);
    request.Password = Typed(_inputPassword);
    request.InfoRequestParameters = PlayFabMN::GetInfoRequestLogin();
    // The send function runs before SendLogin returns, so it may refer to the local request; the
    // save function runs after the reply and therefore holds its own copies of the address and
    // password.
    SendLogin(
        [&request](auto onSuccess, auto onError) {
            BackendClient::Default().LoginWithEmailAddress(request, std::move(onSuccess), std::move(onError));
        },
        [email = request.Email, password = request.Password](bool isAutoLogin) {
            PlayFabMN::SaveLoginInfoEmail(email, password, isAutoLogin);
        });
}

void UILogin::LoginGuest() {
    LoginWithCustomIDRequest request;
    request.CustomId = PlayFabMN::DeviceUniqueId();
    // A device id the backend does not know yet gets a new account instead of an error.
    request.CreateAccount = true;
    request.InfoRequestParameters = PlayFabMN::GetInfoRequestLogin();
    SendLogin(
        [&request](auto onSuccess, auto onError) {
            BackendClient::Default().LoginWithCustomID(request, std::move(onSuccess), std::move(onError));
        },
        [](bool isAutoLogin) { PlayFabMN::SaveLoginInfoCustomID(isAutoLogin); });
}

void UILogin::OnErrorLogin(const BackendError& error) {
    if (ActionError) ActionError(error.ErrorMessage);
}

}  // namespace Vantor::Login
