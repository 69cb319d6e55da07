#pragma once
// Facts about the device the game runs on: its platform's name and the app's product name and version. Each can be set
// (tests, a device switch) and put back with Reset. Whether a network is reachable: Reachability.
#include <string>

namespace Engine {

class DeviceInfo {
public:
    // "Linux" for this desktop build; phones would say "Android" or "iOS".
    static std::string PlatformName();
    static void SetPlatformName(std::string name);
    // "Vantor".
    static std::string ProductName();
    static void SetProductName(std::string name);
    // The app's version, "MAJOR.MINOR.PATCH" of the build.
    static std::string AppVersion();
    static void SetAppVersion(std::string version);
    static void Reset();
};

}  // namespace Engine
