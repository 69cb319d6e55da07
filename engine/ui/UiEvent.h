#pragma once
// A widget event (click, value changed): listeners are called in the order added, each under the exception
// guard, so one failing listener does not stop the others.
#include <functional>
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
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->first == id) {
                _listeners.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) {
        // Index loop: a listener may add others (they run from the next invoke on).
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
            auto& fn = _listeners[i].second;
            if (fn) Guard("UI event listener", [&] { fn(args...); });
        }
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

}  // namespace Engine
