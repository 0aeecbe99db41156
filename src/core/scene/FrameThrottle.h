#pragma once
// Lets a per-frame update do its work at a lower, fixed rate: at most one tick per call, the rest of a
// long frame carried over to the next calls.

namespace quorbit {

class FrameThrottle {
public:
    // A throttle for hz updates per second; hz <= 0 does not throttle.
    explicit FrameThrottle(float hz);

    // Whether this frame (dt seconds) does the throttled work.
    bool Ready(float dt);

private:
    float interval_;         // seconds; 0 when not throttling
    float accumulated_ = 0;  // seconds
};

}  // namespace quorbit
