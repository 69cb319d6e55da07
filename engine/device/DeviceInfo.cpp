/*
 * Holds three texts in one shared state, built with its defaults on first use. Every getter and
 * setter locks the same mutex, and getters return copies, so a caller's text is unaffected by a
 * later set.
 */
#include "engine/device/DeviceInfo.h"

#include <mutex>

namespace Engine {

namespace {

std::string BuildVersion() {
#ifdef VANTOR_VERSION
    return VANTOR_VERSION;
#else
    return "0.0.0";
#endif
}

struct State {
    std::mutex Mutex;
    std::string Platform = "Linux";
    std::string Product = "Vantor";
    std::string Version = BuildVersion();
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::string DeviceInfo::PlatformName() {
    std::lock_guard lock(S().Mutex);
    return S().Platform;
}
void DeviceInfo::SetPlatformName(std::string name) {
    std::lock_guard lock(S().Mutex);
    S().Platform = std::move(name);
}
std::string DeviceInfo::ProductName() {
    std::lock_guard lock(S().Mutex);
    return S().Product;
}
void DeviceInfo::SetProductName(std::string name) {
    std::lock_guard lock(S().Mutex);
    S().Product = std::move(name);
}
std::string DeviceInfo::AppVersion() {
    std::lock_guard lock(S().Mutex);
    return S().Version;
}
void DeviceInfo::SetAppVersion(std::string version) {
    std::lock_guard lock(S().Mutex);
    S().Version = std::move(version);
}
// Takes no lock itself: the mutex is not recursive, and each setter locks it in turn. The defaults
// repeat those in State, so change both together.
void DeviceInfo::Reset() {
    SetPlatformName("Linux");
    SetProductName("Vantor");
    SetAppVersion(BuildVersion());
}

}  // namespace Engine
