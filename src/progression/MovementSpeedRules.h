#pragma once
// How engines, boosts and manual steering speed up the player cat. Every input is floored at 0 and every
// result clamped to 0..MaximumSpeed, in world units per second.

#include <algorithm>

namespace quorbit {

class MovementSpeedRules {
public:
    MovementSpeedRules() = delete;

    static constexpr float BaseSpeed = 1.5f;
    static constexpr float MaximumSpeed = 10;
    static constexpr float ManualContentSpeedMultiplier = 1.2f;

    // The clamp alone; a value that is not a number reads 0.
    static float Apply(float rawSpeed) { return rawSpeed > 0 ? std::min(rawSpeed, MaximumSpeed) : 0; }
    static float PlayerSpeed(float engineMultiplier, float boostMultiplier) {
        return Apply(Floor(engineMultiplier) * BaseSpeed * Floor(boostMultiplier));
    }
    static float AutoMoveSpeed(float baseSpeed, float engineMultiplier) {
        return Apply(Floor(baseSpeed) * Floor(engineMultiplier));
    }
    // Manual steering inside a side mode.
    static float ManualContentSpeed(float finalMoveSpeed) {
        return Apply(Floor(finalMoveSpeed) * ManualContentSpeedMultiplier);
    }

private:
    static float Floor(float value) { return value > 0 ? value : 0; }
};

}  // namespace quorbit
