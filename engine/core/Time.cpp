/*
 * Keeps one process-wide clock that each BeginFrame call moves forward: it cleans the given delta,
 * derives the scaled delta from it and adds both to their totals. The getters just read that
 * state, without a lock. When the UTC clock has been set by hand, it too runs on the unscaled
 * total, so it stands still between frames.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {
namespace {

struct TimeState {
    float Delta = 0;
    float UnscaledDelta = 0;
    double Total = 0;
    double UnscaledTotal = 0;
    float Scale = 1;
    int64_t Frames = 0;
    int TargetFps = -1;
    bool ManualClock = false;
    DateTime ClockBase{};
    double ClockBaseUnscaled = 0;
};

TimeState g_time;
constexpr float MAX_DELTA = 1.0f / 3.0f;

}  // namespace

float Time::DeltaTime() { return g_time.Delta; }
float Time::UnscaledDeltaTime() { return g_time.UnscaledDelta; }
double Time::TotalTime() { return g_time.Total; }
double Time::UnscaledTotalTime() { return g_time.UnscaledTotal; }
float Time::TimeScale() { return g_time.Scale; }
// NaN and infinity fall back to normal speed, since either would spoil the scaled total for good.
void Time::SetTimeScale(float scale) { g_time.Scale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f; }
int64_t Time::FrameCount() { return g_time.Frames; }
int Time::TargetFrameRate() { return g_time.TargetFps; }
void Time::SetTargetFrameRate(int fps) { g_time.TargetFps = fps; }
float Time::MaximumDeltaTime() { return MAX_DELTA; }

DateTime Time::UtcNow() {
    if (!g_time.ManualClock) return std::chrono::time_point_cast<DateTime::duration>(std::chrono::system_clock::now());
    // With the clock set at an unscaled total of 10 s, a call at 12.5 s gives the base plus 2.5 s.
    auto elapsed = std::chrono::duration<double>(g_time.UnscaledTotal - g_time.ClockBaseUnscaled);
    return g_time.ClockBase + std::chrono::duration_cast<DateTime::duration>(elapsed);
}

void Time::SetUtcNow(DateTime now) {
    g_time.ManualClock = true;
    g_time.ClockBase = now;
    g_time.ClockBaseUnscaled = g_time.UnscaledTotal;
}

void Time::UseRealClock() { g_time.ManualClock = false; }

void Time::BeginFrame(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    // The cap comes before scaling: 0.5 s at scale 2 counts as 1/3 s unscaled and 2/3 s scaled.
    unscaledDelta = std::min(unscaledDelta, MAX_DELTA);
    g_time.UnscaledDelta = unscaledDelta;
    g_time.Delta = unscaledDelta * g_time.Scale;
    g_time.UnscaledTotal += unscaledDelta;
    g_time.Total += g_time.Delta;
    ++g_time.Frames;
}

void Time::Reset() { g_time = TimeState{}; }

}  // namespace Engine
