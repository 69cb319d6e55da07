/*
 * Does calendar arithmetic by rounding times down to whole UTC days.
 */
#include "game/main/mission/UtcDay.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace Vantor::Missions {

bool UtcDay::IsSameDate(Engine::DateTime a, Engine::DateTime b) {
    return std::chrono::floor<std::chrono::days>(a) == std::chrono::floor<std::chrono::days>(b);
}

bool UtcDay::IsToday(Engine::DateTime time) {
    return IsSameDate(time, Engine::Time::UtcNow());
}

long long UtcDay::SecondsToNextMidnight(Engine::DateTime now) {
    // Exactly at midnight the floor is `now` itself, which gives 86400.
    const auto midnight = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
    // Rounded up, so 0.2 seconds left count as 1, not 0.
    return std::chrono::ceil<std::chrono::seconds>(midnight - now).count();
}

std::string UtcDay::FormatCountdown(long long seconds) {
    if (seconds < 0) seconds = 0;
    // 3725 gives "01h 02m 05s".
    return fmt::format("{:02}h {:02}m {:02}s", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace Vantor::Missions
