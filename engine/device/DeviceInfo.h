#pragma once
// Facts about the device the game runs on: its platform's name, the app's product name, and whether some
// network is reachable. Each can be set (tests, a device switch) and put back with Reset.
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
    // True unless switched off.
    static bool IsNetworkReachable();
    static void SetNetworkReachable(bool reachable);
    static void Reset();
};

}  // namespace Engine
