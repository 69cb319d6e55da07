#pragma once
// Opens a web address in the desktop's browser: http and https only, started directly (never through a
// shell), so nothing in the address can run as a command. Tests set a handler that records instead.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class UrlOpener {
public:
    // False, logged, when the address is not http or https or the browser cannot be started.
    static bool Open(std::string_view url);
    // Replaces the browser (null: the browser again).
    static void SetHandler(std::function<void(const std::string&)> handler);
};

}  // namespace Engine
