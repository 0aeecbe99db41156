#pragma once
// Drives Engine::Tick for an app: as fast as possible, or paced to the wall clock. A fast run
// still paces while outside work is in flight, so answers and time-outs land when they would.

#include <functional>

namespace engine {

struct FrameLoopDef {
    double frameSeconds = 1.0 / 60.0;
    bool realtime = false;  // pace every frame to the wall clock
};

class FrameLoop {
public:
    explicit FrameLoop(FrameLoopDef def = {}) : def_(def) {}

    // Runs frames until the given real (virtual) seconds have passed.
    void RunFor(double seconds);
    // Runs frames until done() is true or the seconds have passed; returns done().
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

private:
    void Frame();

    FrameLoopDef def_;
    bool anchored_ = false;
    double wallAnchor_ = 0;
    double virtualAnchor_ = 0;
};

}  // namespace engine
