/*
 * Holds one optional fixed time behind a mutex; Now answers with it when present and otherwise
 * reads the system clock.
 */
#include "platform/backend/BackendClock.h"

namespace Platform::Backend {

Engine::DateTime BackendClock::Now() const {
    std::lock_guard lock(_mutex);
    return _fixed ? *_fixed : std::chrono::time_point_cast<Engine::DateTime::duration>(std::chrono::system_clock::now());
}

void BackendClock::Set(Engine::DateTime now) {
    std::lock_guard lock(_mutex);
    _fixed = now;
}

void BackendClock::Advance(double seconds) {
    std::lock_guard lock(_mutex);
    auto step = std::chrono::duration_cast<Engine::DateTime::duration>(std::chrono::duration<double>(seconds));
    // Starting from real time also stops the clock: Advance(60) on a running clock fixes it at now
    // plus 60 seconds.
    _fixed = (_fixed ? *_fixed : std::chrono::time_point_cast<Engine::DateTime::duration>(std::chrono::system_clock::now())) + step;
}

void BackendClock::UseRealTime() {
    std::lock_guard lock(_mutex);
    _fixed.reset();
}

}  // namespace Platform::Backend
