#pragma once
// How the stores keep times: whole nanoseconds since the Unix epoch, UTC.
#include <cstdint>

#include "engine/core/Json.h"

namespace Platform::Backend {

inline int64_t ToStoredTime(Engine::DateTime time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

inline Engine::DateTime FromStoredTime(int64_t nanoseconds) {
    return Engine::DateTime(std::chrono::duration_cast<Engine::DateTime::duration>(std::chrono::nanoseconds(nanoseconds)));
}

}  // namespace Platform::Backend
