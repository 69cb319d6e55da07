#pragma once
// FaultInjector: scripted trouble for tests, per call kind (a method name, or "*" for every method): fail the
// next N calls with a message and details, add latency, or take the whole service offline. Thread-safe.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

class FaultInjector {
public:
    static constexpr const char* ANY_METHOD = "*";

    // The next `count` calls of `method` fail with this message and details (error "InjectedFault", 500).
    void FailNext(const std::string& method, int count, std::string message,
                  std::map<std::string, std::vector<std::string>> details = {});
    // Each call of `method` waits this long before it is served.
    void SetLatency(const std::string& method, int milliseconds);
    // Offline: every call fails with "ServiceUnavailable" and the client reports no network.
    void SetOffline(bool offline);
    bool IsOffline() const;
    void Clear();

    // Run by the service at the start of each call: sleeps the latency, then gives the fault to answer with.
    std::optional<BackendError> Before(const std::string& method);

private:
    struct Failure {
        int Count = 0;
        std::string Message;
        std::map<std::string, std::vector<std::string>> Details;
    };

    mutable std::mutex _mutex;
    std::map<std::string, Failure> _failures;
    std::map<std::string, int> _latencies;
    bool _offline = false;
};

}  // namespace Platform::Backend
