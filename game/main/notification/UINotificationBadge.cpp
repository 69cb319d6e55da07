/*
 * Shows or hides a red dot to follow one notification channel, listening only between enable and
 * disable and reading the stored state on enabling, so changes missed while disabled are caught
 * up.
 */
#include "game/main/notification/UINotificationBadge.h"

#include "engine/core/Node.h"
#include "game/main/notification/NotificationMN.h"

namespace Vantor::Notification {

void UINotificationBadge::SetUp(TypeNotification typeNotification, Engine::Node* redDot, Engine::Node* shakeTarget) {
    _typeNotification = typeNotification;
    _redDot = Engine::Ref<Engine::Node>(redDot);
    _shakeTarget = Engine::Ref<Engine::Node>(shakeTarget);
    // A disabled badge skips this, as OnEnable reads the state later.
    if (IsActiveAndEnabled()) OnNotifyChanged(_typeNotification, NotificationMN::IsActive(_typeNotification));
}

void UINotificationBadge::OnEnable() {
    // Keeps a repeated enable from leaving two listeners.
    Unsubscribe();
    _listenerId = NotificationMN::SubscribeNotifyChanged(
        [this](TypeNotification tag, bool isActive) { OnNotifyChanged(tag, isActive); });
    OnNotifyChanged(_typeNotification, NotificationMN::IsActive(_typeNotification));
}

void UINotificationBadge::OnDisable() {
    // The listener captures `this`, so it must not outlive the badge.
    Unsubscribe();
    if (_shakeTween) _shakeTween.Kill();
}

void UINotificationBadge::OnNotifyChanged(TypeNotification tag, bool isActive) {
    // Changes of all channels arrive here, so the others are filtered out.
    if (tag != _typeNotification) return;
    if (Engine::Node* dot = _redDot.Get()) dot->SetActive(isActive);
}

void UINotificationBadge::Unsubscribe() {
    if (_listenerId == 0) return;
    NotificationMN::UnsubscribeNotifyChanged(_listenerId);
    _listenerId = 0;
}

}  // namespace Vantor::Notification
