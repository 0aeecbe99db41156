#pragma once
// The frame clock. Only Engine::Tick advances it, so every run is reproducible.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of the current frame, multiplied by the time scale.
    static float DeltaTime();
    // Seconds of the current frame, ignoring the time scale.
    static float UnscaledDeltaTime();
    // Scaled seconds since start.
    static double TimeSinceStart();
    // Unscaled seconds since start.
    static double UnscaledTime();
    // Real seconds since start; advances with the frame loop, never with the wall clock.
    static double RealtimeSinceStartup();
    // Frames begun since start (the first frame is 1).
    static std::int64_t FrameCount();

    static float TimeScale();
    // A negative scale is taken as 0.
    static void SetTimeScale(float scale);

    // Begins a frame of the given real seconds; called by Engine::Tick only.
    static void BeginFrame(double realSeconds);
    static void ResetStatics();
};

}  // namespace engine
