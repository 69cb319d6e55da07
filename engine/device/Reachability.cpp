/*
 * Keeps one process-wide atomic value that Set replaces and Get reads, so threads can call both
 * without a lock.
 */
#include "engine/device/Reachability.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
}  // namespace

NetworkReachability Reachability::Get() {
    return g_reachability.load();
}

void Reachability::Set(NetworkReachability reachability) {
    g_reachability.store(reachability);
}

}  // namespace Engine
