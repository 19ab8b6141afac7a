#pragma once
// Time: the clocks of the frame loop, read through static accessors.
//
// Game time is scaled by TimeScale and is what everything waits on unless it says real time.
// Inside a fixed step (and in routines resumed by the fixed-step wait) DeltaTime reads the fixed
// step and GameTime the fixed-step clock. Frame deltas: windowed, the real frame time clamped to
// 0.1 s; headless and offscreen, exactly 1 / target frame rate, so runs are repeatable.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return 0.02f; }
    static float TimeScale();
    // Negative values are refused (clamped to 0).
    static void SetTimeScale(float scale);
    // Scaled seconds since the run started.
    static double GameTime();
    // Unscaled seconds since the run started.
    static double UnscaledTime();
    // Scaled seconds since the current scene was loaded.
    static double TimeSinceSceneLoad();
    static uint64_t FrameCount();
    static bool InFixedStep();

    // 60 until the game sets another; values <= 0 mean "as the platform likes" (treated as 60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int count);

    // --- For the frame loop and tests only. ---
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void MarkSceneLoaded();
    static void Reset();
};

} // namespace engine
