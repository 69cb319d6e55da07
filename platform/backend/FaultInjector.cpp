/*
 * Decides, under one mutex, what scripted trouble a service call meets. Tests fill the failure and
 * latency maps or set the offline flag, and Before reads them at the start of a call, using up one
 * scripted failure at a time.
 */
#include "platform/backend/FaultInjector.h"

#include <chrono>
#include <thread>

#include "platform/backend/BackendErrors.h"

namespace Platform::Backend {

void FaultInjector::FailNext(const std::string& method, int count, std::string message,
                             std::map<std::string, std::vector<std::string>> details) {
    std::lock_guard lock(_mutex);
    // Replaces an earlier script for this method instead of adding to it; a count of 0 cancels it.
    _failures[method] = {count, std::move(message), std::move(details)};
}

void FaultInjector::SetLatency(const std::string& method, int milliseconds) {
    std::lock_guard lock(_mutex);
    _latencies[method] = milliseconds;
}

void FaultInjector::SetOffline(bool offline) {
    std::lock_guard lock(_mutex);
    _offline = offline;
}

bool FaultInjector::IsOffline() const {
    std::lock_guard lock(_mutex);
    return _offline;
}

void FaultInjector::Clear() {
    std::lock_guard lock(_mutex);
    _failures.clear();
    _latencies.clear();
    _offline = false;
}

std::optional<BackendError> FaultInjector::Before(const std::string& method) {
    int latency = 0;
    std::optional<BackendError> fault;
    {
        std::lock_guard lock(_mutex);
        for (const std::string& kind : {method, std::string(ANY_METHOD)}) {
            // The method's own latency and the "*" latency add up: 50 ms and 20 ms make 70 ms.
            if (auto it = _latencies.find(kind); it != _latencies.end()) latency += it->second;
        }
        // Offline wins over scripted failures and leaves their counts untouched.
        if (_offline) {
            fault = MakeError(BackendErrorKind::ServiceUnavailable, "The backend is offline");
        } else {
            for (const std::string& kind : {method, std::string(ANY_METHOD)}) {
                auto it = _failures.find(kind);
                if (it == _failures.end() || it->second.Count <= 0) continue;
                --it->second.Count;
                fault = MakeError(BackendErrorKind::InjectedFault, it->second.Message);
                fault->ErrorDetails = it->second.Details;
                // One call uses up at most one failure, the method's own before the "*" one.
                break;
            }
        }
    }
    // Sleeps after the mutex is released, so a slow call does not hold up the others.
    if (latency > 0) std::this_thread::sleep_for(std::chrono::milliseconds(latency));
    return fault;
}

}  // namespace Platform::Backend
