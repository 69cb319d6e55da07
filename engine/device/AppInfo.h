#pragma once
// AppInfo: facts about this build of the app (its version text) and the device's way out to the browser or
// store. Main thread.
#include <functional>
#include <string>

namespace Engine {

class AppInfo {
public:
    // The app's version, "MAJOR.MINOR.PATCH" of the build unless a test or tool replaced it.
    static std::string Version();
    // Empty text goes back to the build's version.
    static void SetVersionOverride(std::string version);

    // Opens an http or https address in the device's browser, started directly (never through a shell).
    // Any other address is refused and logged; false when refused or the browser could not be started.
    static bool OpenUrl(const std::string& url);
    // Replaces what OpenUrl starts (tests); an empty function goes back to the browser.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace Engine
