#pragma once
// AppFocus: the window gaining and losing the input focus, which the game takes as the app coming to the
// foreground and going to the background. The windowed app reports the window's focus events; tests and
// simulated services call Notify. Listeners run on the main thread, each inside the exception guard.
#include <functional>

namespace Engine {

class AppFocus {
public:
    static int AddListener(std::function<void(bool focused)> listener);
    static void RemoveListener(int id);
    // Records the new focus and tells every listener, also when it did not change.
    static void Notify(bool focused);
    static bool IsFocused();
};

}  // namespace Engine
