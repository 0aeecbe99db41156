#pragma once
// The frame loop. Tick runs one frame's phases in a fixed order; tests step it by hand.

namespace engine {

class Engine {
public:
    // Resets every registered static (process start and each test).
    static void ResetStatics();
    // Runs one frame of the given real seconds.
    static void Tick(double realSeconds);
    // Runs frames of the given step until the real seconds have passed.
    static void Advance(double realSeconds, double step = 1.0 / 60.0);
};

}  // namespace engine
