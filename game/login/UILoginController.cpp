/*
 * Connects the login and sign-up forms through their callbacks and decides what follows a backend
 * login. A result is stored in PlayFabMN, then checked against the minimum version, then against
 * other devices; the first check that fails ends the route, and a login that passes both loads the
 * next scene. OnLoginError serves both the form's own errors and the refusal for another device.
 */
#include "game/login/UILoginController.h"

#include "engine/core/Runtime.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/UILoadingMN.h"

namespace Vantor::Login {

using Core::Loading::UILoadingMN;
using Core::PlayFab::PlayFabMN;

namespace {

Engine::Node* NodeOf(const Engine::Behaviour* behaviour) {
    return behaviour ? &behaviour->GetNode() : nullptr;
}

}  // namespace

void UILoginController::Awake() {
    Singleton::Awake();
    if (Instance().Get() != this) return;
    if (UILogin* login = _uiLogin.Get()) {
        login->ActionSuccess = [this](const Platform::Backend::LoginResult& result) {
            OnLoginSuccess(result);
        };
        login->ActionError = [this](const std::string& text) { OnLoginError(text); };
        login->ActionGoRegister = [this] { OpenSinglePanel(NodeOf(_uiRegister.Get())); };
    }
    if (UISignup* signup = _uiRegister.Get()) {
        signup->ActionError = [this](const std::string& text) { OpenInfoError(text); };
        signup->ActionSuccess = [this](const std::string& text) {
            OpenInfoSuccess(text);
            OpenSinglePanel(NodeOf(_uiLogin.Get()));
        };
        signup->ActionGoLogin = [this] { OpenSinglePanel(NodeOf(_uiLogin.Get())); };
    }
}

void UILoginController::Start() {
    if (Instance().Get() != this) return;
    UILoadingMN::CloseLoading();
}

void UILoginController::OnLoginError(const std::string& text) {
    OpenInfoError(text);
    if (UILogin* login = _uiLogin.Get()) {
        login->GetNode().SetActive(true);
        // After a successful backend login the form is still pending; clearing that lets the
        // player try again when the device check has refused the login.
        login->SetPending(false);
    }
    UILoadingMN::CloseLoading();
}

void UILoginController::OnLoginSuccess(const Platform::Backend::LoginResult& result) {
    // CheckUpdate and the character lookup read PlayFabMN::Data(), so the result has to be stored
    // before them.
    PlayFabMN::SaveData(result);
    // CheckUpdate has already shown its panel when it returns false, so the overlay is taken away
    // to uncover it. With no update panel in the scene the version is not checked.
    if (_uiUpdate && !_uiUpdate->CheckUpdate()) {
        UILoadingMN::CloseLoading();
        return;
    }
    if (PlayFabMN::IsOtherDeviceOnline()) {
        // The refused login leaves no session behind: this device writes no mark and takes no records over.
        PlayFabMN::EndSession();
        OnLoginError(TEXT_OTHER_DEVICE);
        return;
    }
    std::string character;
    // The count test comes first, so a player without the key goes to CreatePlayer without
    // TryGetUserData being called.
    const bool hasCharacter = PlayFabMN::Data().UserData.count(KEY_CHARACTER_4D) &&
                              PlayFabMN::TryGetUserData(KEY_CHARACTER_4D, character);
    GetNode().GetRuntime().LoadSceneAsync(hasCharacter ? SCENE_MAIN : SCENE_CREATE_PLAYER);
}

void UILoginController::OpenSinglePanel(Engine::Node* panel) {
    if (Engine::Node* login = NodeOf(_uiLogin.Get())) login->SetActive(false);
    if (Engine::Node* signup = NodeOf(_uiRegister.Get())) signup->SetActive(false);
    if (panel) panel->SetActive(true);
}

void UILoginController::OpenInfoError(const std::string& text) {
    OpenInfo(text, _colorError);
}

void UILoginController::OpenInfoSuccess(const std::string& text) {
    OpenInfo(text, _colorSuccess);
}

void UILoginController::OpenInfo(const std::string& text, const glm::vec4& color) {
    if (_objInfo) _objInfo->SetActive(true);
    if (_txtInfo) {
        _txtInfo->Content = text;
        _txtInfo->Color = color;
    }
}

}  // namespace Vantor::Login
