#pragma once
// BackendClock: the service's own clock. Real UTC time unless a test sets it; once set it stays at the set
// time (moved on only by Advance). Thread-safe.
#include <mutex>
#include <optional>

#include "engine/core/Json.h"

namespace Platform::Backend {

class BackendClock {
public:
    Engine::DateTime Now() const;
    void Set(Engine::DateTime now);
    void Advance(double seconds);
    void UseRealTime();

private:
    mutable std::mutex _mutex;
    std::optional<Engine::DateTime> _fixed;
};

}  // namespace Platform::Backend
