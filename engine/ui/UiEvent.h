#pragma once
// A widget event (click, value changed): listeners are called in the order added, each under the exception
// guard, so one failing listener does not stop the others. Listeners may add and remove listeners while
// the event runs: added ones are called from the next Invoke on, removed ones are not called again.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace Engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = _nextId++;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& entry : _listeners)
            if (entry.Id == id && entry.Fn) {
                entry.Fn.reset();
                break;
            }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : _listeners) entry.Fn.reset();
        Compact();
    }
    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                                 [](const Entry& e) { return e.Fn != nullptr; }));
    }

    void Invoke(Args... args) {
        ++_invoking;
        // Only the listeners there at the start; each is held while it runs, as it may remove itself.
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
            std::shared_ptr<Listener> fn = _listeners[i].Fn;
            if (fn && *fn) Guard("UI event listener", [&] { (*fn)(args...); });
        }
        --_invoking;
        Compact();
    }

private:
    struct Entry {
        int Id;
        std::shared_ptr<Listener> Fn;  // null once removed
    };
    // Removed entries leave the list only when no Invoke is running over it.
    void Compact() {
        if (_invoking == 0) std::erase_if(_listeners, [](const Entry& e) { return e.Fn == nullptr; });
    }

    std::vector<Entry> _listeners;
    int _nextId = 1;
    int _invoking = 0;
};

}  // namespace Engine
