#include "engine/device/AppInfo.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/Log.h"

extern char** environ;

namespace Engine {
namespace {

std::string& VersionOverride() {
    static std::string version;
    return version;
}

std::function<bool(const std::string&)>& UrlOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

// http:// or https:// followed by a host, with no control characters or spaces anywhere.
bool IsWebAddress(const std::string& url) {
    for (char c : url) {
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

bool StartBrowser(const std::string& url) {
    // xdg-open gets the address as its one argument: nothing in it is read by a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the address on and ends; the frame does not wait for it.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace

std::string AppInfo::Version() {
    if (!VersionOverride().empty()) return VersionOverride();
#ifdef VANTOR_VERSION
    return VANTOR_VERSION;
#else
    return "0.0.0";
#endif
}

void AppInfo::SetVersionOverride(std::string version) {
    VersionOverride() = std::move(version);
}

bool AppInfo::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("Open URL refused: only http and https addresses are opened");
        return false;
    }
    bool opened = UrlOpener() ? UrlOpener()(url) : StartBrowser(url);
    if (!opened) Log::Error("Open URL: the browser could not be started");
    return opened;
}

void AppInfo::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    UrlOpener() = std::move(opener);
}

}  // namespace Engine
