/*
 * Keeps the listeners and the last reported focus in one process-wide state, created on first use.
 * Notify stores the new focus before calling the listeners, in the order they were added.
 */
#include "engine/app/AppFocus.h"

#include <map>

#include "engine/core/Guard.h"

namespace Engine {

namespace {

struct State {
    std::map<int, std::function<void(bool)>> Listeners;
    int NextId = 1;
    bool Focused = true;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int AppFocus::AddListener(std::function<void(bool focused)> listener) {
    int id = S().NextId++;
    S().Listeners.emplace(id, std::move(listener));
    return id;
}

void AppFocus::RemoveListener(int id) {
    S().Listeners.erase(id);
}

void AppFocus::Notify(bool focused) {
    S().Focused = focused;
    // A copy: listeners may add or remove listeners.
    auto listeners = S().Listeners;
    for (auto& [id, listener] : listeners) {
        // The copy may still hold a listener that an earlier one has just removed, so each is
        // looked up again.
        if (S().Listeners.count(id) == 0) continue;
        Guard("App focus listener", [&, &call = listener] { call(focused); });
    }
}

bool AppFocus::IsFocused() {
    return S().Focused;
}

}  // namespace Engine
