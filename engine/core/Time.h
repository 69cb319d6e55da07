#pragma once
// Frame time: scaled and unscaled delta and totals (seconds), time scale, frame count, frame-rate cap and
// the UTC clock. Tests drive it with a fixed step and can set the clock.
#include <cstdint>

#include "engine/core/Json.h"

namespace Engine {

class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame
    static float UnscaledDeltaTime();  // real seconds of this frame
    static double TotalTime();         // scaled seconds since start
    static double UnscaledTotalTime(); // real seconds since start
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static int64_t FrameCount();            // frames begun so far; 0 before the first
    static int TargetFrameRate();           // <= 0: uncapped
    static void SetTargetFrameRate(int fps);
    static float MaximumDeltaTime();        // longer frames are cut to this, like a hitch

    // The UTC clock. Real time by default; once set, it runs on from the set value with unscaled frame time.
    static DateTime UtcNow();
    static void SetUtcNow(DateTime now);
    static void UseRealClock();

    // Starts a frame of `unscaledDelta` real seconds. Called by the runtime only.
    static void BeginFrame(float unscaledDelta);
    // Back to the start state (new runtime, tests).
    static void Reset();
};

}  // namespace Engine
