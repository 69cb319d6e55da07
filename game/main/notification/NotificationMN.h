#pragma once
// NotificationMN: the hub's red-dot states, one per channel, kept in memory only (all off at app start),
// with an event raised whenever a channel's state changes. The first Set of a channel always raises it,
// also with false, so a listener learns the first state whatever it is.
#include <functional>
#include <map>

#include "engine/ui/UiEvent.h"
#include "game/main/notification/TypeNotification.h"

namespace Vantor::Notification {

class NotificationMN {
public:
    using Listener = std::function<void(TypeNotification tag, bool isActive)>;

    // Stores the state and raises OnNotifyChanged, unless the channel already holds that state.
    static void Set(TypeNotification tag, bool isActive);
    // The stored state; false for a channel never set.
    static bool IsActive(TypeNotification tag);

    // Returns an id for UnsubscribeNotifyChanged.
    static int SubscribeNotifyChanged(Listener listener);
    static void UnsubscribeNotifyChanged(int id);

    // Forgets every state, as at app start (listeners stay).
    static void Reset();

private:
    static std::map<TypeNotification, bool>& States();
    static Engine::UiEvent<TypeNotification, bool>& OnNotifyChanged();
};

}  // namespace Vantor::Notification
