#pragma once
// The catch-up boost that doubles the game's speed. Least form until progression lands: the boost is never
// active.

namespace quorbit {

class TimeX2Boost {
public:
    TimeX2Boost() = delete;

    // 2 while the boost runs, else 1.
    static float GameplaySpeedMultiplier() { return 1; }
    // The boost runs and the current content is the idle stage.
    static bool IsIdleCatchUpActive() { return false; }
};

}  // namespace quorbit
