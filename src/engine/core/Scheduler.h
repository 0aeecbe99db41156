#pragma once
// Delayed and repeating calls on the frame clock, scaled or real.

#include <cstdint>
#include <functional>

namespace engine {

enum class TimeKind {
    Scaled,  // follows Time::TimeSinceStart (stops when the time scale is 0)
    Real,    // follows Time::RealtimeSinceStartup
};

struct TimerHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

class Scheduler {
public:
    // Calls once after the given seconds (0 runs on the next timers phase).
    static TimerHandle After(double seconds, TimeKind kind, std::function<void()> call);
    // Calls every interval seconds, the first time after firstDelay seconds. An interval
    // of 0 or less is taken as one call per frame.
    static TimerHandle Every(double interval, TimeKind kind, std::function<void()> call, double firstDelay);
    static TimerHandle Every(double interval, TimeKind kind, std::function<void()> call) {
        return Every(interval, kind, std::move(call), interval);
    }
    // Safe from inside a call; an unknown or finished handle does nothing.
    static void Cancel(TimerHandle handle);
    static bool IsScheduled(TimerHandle handle);

    // Runs every due call in due order; called by Engine::Tick only. A repeating timer
    // that fell behind runs once per frame, not once per missed interval.
    static void Update();
    static void ResetStatics();
};

}  // namespace engine
