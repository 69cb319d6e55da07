#pragma once
// Reachability: whether the device has a network, and of which kind. A switch the platform (or a test, or
// a simulated service) sets; the desktop build starts reachable over the local network.
namespace Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    static NetworkReachability Get();
    static void Set(NetworkReachability reachability);
    static bool IsReachable() { return Get() != NetworkReachability::NotReachable; }
};

}  // namespace Engine
