#pragma once
// Drives Engine::Tick for an app: as fast as possible, or paced to the wall clock. A fast run
// still paces while outside work is in flight, so answers and time-outs land when they would.

#include <cstdint>
#include <functional>

namespace engine {

struct FrameLoopDef {
    double frameSeconds = 1.0 / 60.0;
    bool realtime = false;  // pace every frame to the wall clock
};

class FrameLoop {
public:
    explicit FrameLoop(FrameLoopDef def = {}) : def_(def) {}

    // Runs the frames that fill the given seconds, a part frame counting whole.
    void RunFor(double seconds);
    // Runs frames until done() is true or the seconds have passed; returns done().
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

private:
    std::int64_t FramesFor(double seconds) const;
    void Frame();

    FrameLoopDef def_;
    bool anchored_ = false;
    double wallAnchor_ = 0;
    double virtualAnchor_ = 0;
};

}  // namespace engine
