#pragma once
// UINotificationBadge: the red dot on a hub button or tab, showing one channel of NotificationMN. It reads
// the channel's state each time it is enabled, so a badge on a closed screen misses nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/main/notification/TypeNotification.h"

namespace Engine {
class Node;
}

namespace Vantor::Notification {

class UINotificationBadge : public Engine::Behaviour {
public:
    // Scene settings: the channel shown, the dot object and the object a shake would move.
    void SetUp(TypeNotification typeNotification, Engine::Node* redDot, Engine::Node* shakeTarget = nullptr);

    TypeNotification Channel() const { return _typeNotification; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNotifyChanged(TypeNotification tag, bool isActive);
    void Unsubscribe();

    TypeNotification _typeNotification = TypeNotification::DailyReward;
    Engine::Ref<Engine::Node> _redDot;
    Engine::Ref<Engine::Node> _shakeTarget;
    Engine::TweenHandle<> _shakeTween;
    int _listenerId = 0;
};

}  // namespace Vantor::Notification
