#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/web/WebUrl.h"

extern char** environ;

namespace Engine {

namespace {

std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

void UrlOpener::SetHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(HandlerMutex());
    Handler() = std::move(handler);
}

bool UrlOpener::Open(std::string_view url) {
    if (!WebUrl::Parse(url)) {
        Log::Error("Not opening '{}': only http and https addresses are opened", url);
        return false;
    }
    std::string text(url);
    {
        std::lock_guard lock(HandlerMutex());
        if (Handler()) {
            Handler()(text);
            return true;
        }
    }
    // The address is the opener's one argument; it starts with http, so it cannot pass for an option.
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), text.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ); error != 0) {
        Log::Error("Cannot open '{}': the desktop opener did not start", url);
        return false;
    }
    // The opener hands the address to the browser and ends; reap it so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace Engine
