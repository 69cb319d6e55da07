/*
 * Takes a login from the form or the saved record to the backend and on to the next scene. Each
 * time the form is enabled, SetUp fills the fields and AutoLogin may then start a login by itself.
 * Both logins open the loading overlay, send an asynchronous request and meet in Succeed or Fail.
 * Fail closes the overlay directly, while success leaves it open until the scene load completes.
 */
#include "game/core/ui/UILogin.h"

#include "engine/core/Log.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/ui/UILoadingMN.h"
#include "platform/backend/BackendClient.h"

namespace Core::Login {

using Core::Loading::TypeLoading;
using Core::Loading::UILoadingMN;
using Core::PlayFab::PlayFabMN;
using Platform::Backend::BackendClient;
using Platform::Backend::BackendError;
using Platform::Backend::LoginResult;

void UILogin::Awake() {
    // The listeners hold a checked reference instead of this, so a click after the form is gone
    // does nothing. ActionGoRegister is looked up at click time and may be assigned after this
    // step.
    Engine::Ref<UILogin> self(this);
    if (Engine::Button* button = _widgets.BtnLogin.Get())
        button->OnClick.AddListener([self] {
            if (UILogin* form = self.Get()) form->LoginEmail();
        });
    if (Engine::Button* button = _widgets.BtnGuest.Get())
        button->OnClick.AddListener([self] {
            if (UILogin* form = self.Get()) form->LoginGuest();
        });
    if (Engine::Button* button = _widgets.BtnGoRegister.Get())
        button->OnClick.AddListener([self] {
            if (UILogin* form = self.Get(); form && form->ActionGoRegister) form->ActionGoRegister();
        });
}

void UILogin::OnEnable() {
    // Must come before AutoLogin, because LoginEmail takes the address and password from the input
    // fields, not from the saved record.
    SetUp();
    AutoLogin();
}

void UILogin::SetUp() {
    LoginInfo info;
    if (!PlayFabMN::TryLoadLoginInfo(info)) return;
    if (Engine::InputField* email = _widgets.InputEmail.Get(); email && info.Email && !info.Email->empty())
        email->SetText(*info.Email);
    if (Engine::InputField* password = _widgets.InputPassword.Get(); password && info.Password && !info.Password->empty())
        password->SetText(*info.Password);
}

void UILogin::AutoLogin() {
    LoginInfo info;
    // No record, automatic login switched off, or a login type other than the two below leaves the
    // form waiting for the user.
    if (!PlayFabMN::TryLoadLoginInfo(info) || !info.IsAutoLogin) return;
    if (info.TypeLogin == TypeLogin::CustomID) LoginGuest();
    else if (info.TypeLogin == TypeLogin::Email) LoginEmail();
}

bool UILogin::IsAutoLoginChecked() const {
    Engine::Toggle* toggle = _widgets.TglAutoLogin.Get();
    return toggle && toggle->IsOn();
}

void UILogin::LoginEmail() {
    UILoadingMN::OpenLoading(TypeLoading::SceneLoading);
    // The values are copied before the request and captured by the success callback, so what gets
    // saved is what was sent, even if the fields are edited meanwhile.
    const std::string email = _widgets.InputEmail ? _widgets.InputEmail->GetText() : std::string();
    const std::string password = _widgets.InputPassword ? _widgets.InputPassword->GetText() : std::string();
    const bool autoLogin = IsAutoLoginChecked();
    Engine::Ref<UILogin> self(this);
    BackendClient::Default().LoginWithEmailAddress(
        {email, password, PlayFabMN::GetInfoRequestLogin()},
        [self, email, password, autoLogin](const LoginResult& result) {
            if (UILogin* form = self.Get())
                form->Succeed(result, [&] { PlayFabMN::SaveLoginInfoEmail(email, password, autoLogin); });
        },
        [self](const BackendError& error) {
            if (UILogin* form = self.Get()) form->Fail(error);
        });
}

void UILogin::LoginGuest() {
    UILoadingMN::OpenLoading(TypeLoading::SceneLoading);
    const bool autoLogin = IsAutoLoginChecked();
    Engine::Ref<UILogin> self(this);
    BackendClient::Default().LoginWithCustomID(
        {PlayFabMN::DeviceUniqueId(), true, PlayFabMN::GetInfoRequestLogin()},
        [self, autoLogin](const LoginResult& result) {
            if (UILogin* form = self.Get()) form->Succeed(result, [&] { PlayFabMN::SaveLoginInfoCustomID(autoLogin); });
        },
        [self](const BackendError& error) {
            if (UILogin* form = self.Get()) form->Fail(error);
        });
}

void UILogin::Succeed(const LoginResult& result, const std::function<void()>& saveLogin) {
    // Called right here and not stored: the callers' lambdas capture by reference and would dangle
    // if kept beyond this call.
    saveLogin();
    if (ActionSuccess) ActionSuccess();
    // Runs up to its first wait here: the scene load is asked for before the cache is filled.
    StartRoutine(OnSuccessLogin(result));
    PlayFabMN::SaveData(result);
}

void UILogin::Fail(const BackendError& error) {
    UILoadingMN::CloseLoading();
    if (ActionError) ActionError(error.ErrorMessage);
}

Engine::Routine UILogin::OnSuccessLogin(LoginResult result) {
    // The room hook finishes before the scene load is requested, since that load takes the form
    // and this routine away.
    if (_widgets.IsAutoJoinRoom) co_await AutoJoinRoom(result);
    const auto& userData = result.InfoResultPayload.UserData;
    // An existing account without user data counts as new: NewlyCreated false with an empty map
    // still leads to SceneInitLoading. The reference points into result, which the coroutine owns
    // by value.
    const bool isNew = result.NewlyCreated || !userData || userData->empty();
    auto load = Core::Scenes::SceneMN::LoadSceneAsync(isNew ? _widgets.SceneInitLoading : _widgets.SceneNormalLoading, TypeLoading::None);
    // The load replaces this form's scene, and this routine ends with the form: the overlay is closed by the
    // load's own completion.
    load->OnCompleted([] { UILoadingMN::CloseLoading(); });
    co_await Engine::WaitFor(load);
}

Engine::Routine UILogin::AutoJoinRoom(LoginResult) {
    co_return;
}

}  // namespace Core::Login
