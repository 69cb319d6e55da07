#pragma once
// UtcDay: calendar days of the UTC clock, the unit the daily missions and the daily reward start again on.
// Whole dates are compared (year, month and day), so New Year and 29 February are ordinary days.
#include <string>

#include "engine/core/Json.h"

namespace Vantor::Missions {

class UtcDay {
public:
    // Whether both times fall on the same UTC calendar date.
    static bool IsSameDate(Engine::DateTime a, Engine::DateTime b);
    // Whether `time` falls on today's UTC date (Engine::Time's clock).
    static bool IsToday(Engine::DateTime time);
    // Whole seconds from `now` to the next UTC midnight (1 to 86400).
    static long long SecondsToNextMidnight(Engine::DateTime now);
    // "{0:D2}h {1:D2}m {2:D2}s" of a span in seconds.
    static std::string FormatCountdown(long long seconds);
};

}  // namespace Vantor::Missions
