#include "engine/device/DeviceInfo.h"

#include <mutex>

namespace Engine {

namespace {

struct State {
    std::mutex Mutex;
    std::string Platform = "Linux";
    std::string Product = "Vantor";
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
void DeviceInfo::Reset() {
    SetPlatformName("Linux");
    SetProductName("Vantor");
}

}  // namespace Engine
