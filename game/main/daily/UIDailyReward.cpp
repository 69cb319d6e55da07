/*
 * Switches a day's cell between its three looks by toggling two marks and the button's
 * Interactable flag. The click listener is added once, in Awake, and reads the stored action at
 * click time, so SetReadyClaim can replace the action without stacking listeners.
 */
#include "game/main/daily/UIDailyReward.h"

namespace Vantor::Daily {

namespace {

void Show(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void UIDailyReward::Awake() {
    Engine::Ref<UIDailyReward> self(this);
    if (Engine::Button* button = _btnClaim.Get()) {
        // Awake has to run before SetReadyClaim, or this would lock the ready button again.
        button->Interactable = false;
        button->OnClick.AddListener([self] {
            if (self && self->_onClaim) self->_onClaim();
        });
    }
}

void UIDailyReward::SetNotReadyClaim() {
    Show(_objectClaimed, false);
    Show(_objectReadyClaim, false);
    if (Engine::Button* button = _btnClaim.Get()) button->Interactable = false;
}

void UIDailyReward::SetReadyClaim(std::function<void()> action) {
    Show(_objectReadyClaim, true);
    Show(_objectClaimed, false);
    if (Engine::Button* button = _btnClaim.Get()) button->Interactable = true;
    _onClaim = std::move(action);
}

void UIDailyReward::SetClaimed() {
    Show(_objectClaimed, true);
    Show(_objectReadyClaim, false);
    if (Engine::Button* button = _btnClaim.Get()) button->Interactable = false;
}

}  // namespace Vantor::Daily
