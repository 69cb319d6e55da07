/*
 * Runs player creation as one request at a time. The button calls CreatePlayer, which sets the
 * pending flag and sends the typed name; success saves the character and loads the main scene, and
 * failure clears the flag and shows the message. Success leaves the flag set, so another press
 * during the scene load does nothing.
 */
#include "game/createplayer/UICreatePlayerController.h"

#include "engine/core/Runtime.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/UILoadingMN.h"

namespace Vantor::CreatePlayer {

using Core::Loading::UILoadingMN;
using Core::PlayFab::PlayFabMN;

void UICreatePlayerController::Awake() {
    Singleton::Awake();
    // An object that is not the singleton's instance wires no button.
    if (Instance().Get() != this) return;
    if (_btnCreatePlayer) _btnCreatePlayer->OnClick.AddListener([this] { CreatePlayer(); });
}

void UICreatePlayerController::Start() {
    if (Instance().Get() != this) return;
    UILoadingMN::CloseLoading();
}

void UICreatePlayerController::SetPending(bool isPending) {
    _isPending = isPending;
    if (_btnCreatePlayer) _btnCreatePlayer->Interactable = !isPending;
}

void UICreatePlayerController::CreatePlayer() {
    // CreatePlayer is public, so the flag also stops calls that bypass the disabled button.
    if (_isPending) return;
    SetPending(true);
    auto self = Engine::Ref<UICreatePlayerController>(this);
    PlayFabMN::ChangeName(
        _inputPlayerName ? _inputPlayerName->GetText() : std::string(),
        [self] {
            if (!self) return;
            self->SavePlayer();
            UILoadingMN::OpenLoading(Core::Loading::TypeLoading::SceneLoading);
            self->GetNode().GetRuntime().LoadSceneAsync(SCENE_MAIN);
        },
        [self](const Platform::Backend::BackendError& error) {
            if (!self) return;
            self->SetPending(false);
            self->OpenNameError(error.ErrorMessage);
        });
}

void UICreatePlayerController::SavePlayer() {
    // Without a character an empty string is stored.
    const std::string appearance = _character ? _character->ExportAppearance() : std::string();
    PlayFabMN::SetUserData(KEY_CHARACTER_4D, appearance);
}

void UICreatePlayerController::OpenNameError(const std::string& message) {
    if (!_txtNameError) return;
    _txtNameError->GetNode().SetActive(true);
    // The replacement needs an exact match; other messages are shown as they arrive.
    _txtNameError->Content = message == BACKEND_INVALID_INPUT ? TEXT_NAME_LENGTH : message;
}

}  // namespace Vantor::CreatePlayer
