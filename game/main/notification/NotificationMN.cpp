/*
 * Holds the dot states and the change event in function-local statics, created on first use, so
 * other static objects can use them while the program starts.
 */
#include "game/main/notification/NotificationMN.h"

namespace Vantor::Notification {

std::map<TypeNotification, bool>& NotificationMN::States() {
    static std::map<TypeNotification, bool> states;
    return states;
}

Engine::UiEvent<TypeNotification, bool>& NotificationMN::OnNotifyChanged() {
    static Engine::UiEvent<TypeNotification, bool> event;
    return event;
}

void NotificationMN::Set(TypeNotification tag, bool isActive) {
    auto& states = States();
    auto it = states.find(tag);
    if (it != states.end() && it->second == isActive) return;
    // Stored before the event, so a listener that calls IsActive sees the new state.
    states[tag] = isActive;
    OnNotifyChanged().Invoke(tag, isActive);
}

bool NotificationMN::IsActive(TypeNotification tag) {
    const auto& states = States();
    auto it = states.find(tag);
    return it != states.end() && it->second;
}

int NotificationMN::SubscribeNotifyChanged(Listener listener) {
    return OnNotifyChanged().AddListener(std::move(listener));
}

void NotificationMN::UnsubscribeNotifyChanged(int id) { OnNotifyChanged().RemoveListener(id); }

// With no entry left, the next Set of a tag raises the event even when the value is the old one.
void NotificationMN::Reset() { States().clear(); }

}  // namespace Vantor::Notification
