/*
 * Turns a span of seconds into a count of equal frames and runs Engine::Tick for each, sleeping
 * first when the frame is paced. The anchor pairs a wall time with a virtual time and holds until
 * a frame runs unpaced.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// With 1/60 s frames, 0.11 s is 6.6 frames and becomes 7; zero or negative seconds give 0.
std::int64_t FrameLoop::FramesFor(double seconds) const {
    // Counted rather than compared against the summed clock, whose rounding drifts over long runs; the
    // tolerance keeps a whole number of frames from gaining one.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(seconds / def_.frameSeconds - 1e-6)));
}

void FrameLoop::Frame() {
    const bool paced = def_.realtime || MainThread::OutsideWorkInFlight() > 0;
    if (!paced) {
        // Unpaced frames let virtual time run ahead of the wall clock; an old anchor would make
        // the next paced frame sleep off that whole lead.
        anchored_ = false;
    } else {
        if (!anchored_) {
            wallAnchor_ = WallSeconds();
            virtualAnchor_ = Time::RealtimeSinceStartup();
            anchored_ = true;
        }
        // Measured from the anchor, not the last frame, so oversleeping does not add up: later
        // frames wait less.
        const double due = wallAnchor_ + (Time::RealtimeSinceStartup() + def_.frameSeconds - virtualAnchor_);
        const double wait = due - WallSeconds();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    Engine::Tick(def_.frameSeconds);
}

void FrameLoop::RunFor(double seconds) {
    for (std::int64_t left = FramesFor(seconds); left > 0; --left) Frame();
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (std::int64_t left = FramesFor(maxSeconds); left > 0 && !done(); --left) Frame();
    // Asked again so that a condition met by the last frame counts.
    return done();
}

}  // namespace engine
