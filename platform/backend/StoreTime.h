#pragma once
// How the stores keep times: whole nanoseconds since the Unix epoch, UTC.
#include <cstdint>
#include <limits>

#include "engine/core/Json.h"

namespace Platform::Backend {

constexpr int64_t NANOS_PER_DATE_TICK = 100;

// Whole nanoseconds reach from 1677 to 2262: a time the stores can keep.
inline bool IsStorableTime(Engine::DateTime time) {
    int64_t ticks = time.time_since_epoch().count();
    return ticks <= std::numeric_limits<int64_t>::max() / NANOS_PER_DATE_TICK &&
           ticks >= std::numeric_limits<int64_t>::min() / NANOS_PER_DATE_TICK;
}

// A time outside what the stores keep is stored as the nearest end instead of overflowing.
inline int64_t ToStoredTime(Engine::DateTime time) {
    if (!IsStorableTime(time))
        return time.time_since_epoch().count() > 0 ? std::numeric_limits<int64_t>::max()
                                                   : std::numeric_limits<int64_t>::min();
    return time.time_since_epoch().count() * NANOS_PER_DATE_TICK;
}

inline Engine::DateTime FromStoredTime(int64_t nanoseconds) {
    return Engine::DateTime(std::chrono::duration_cast<Engine::DateTime::duration>(std::chrono::nanoseconds(nanoseconds)));
}

}  // namespace Platform::Backend
