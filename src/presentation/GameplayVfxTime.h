#pragma once
// The speed at which combat effects run, so that they keep pace with the catch-up boost's doubled game
// speed in the idle stage.

namespace quorbit {

class GameplayVfxTime {
public:
    GameplayVfxTime() = delete;

    // The boost's speed multiplier (at least 0.01) while it runs in the idle stage, else 1.
    static float Multiplier();
    // The frame's scaled delta time times Multiplier, in seconds.
    static float DeltaTime();
};

}  // namespace quorbit
