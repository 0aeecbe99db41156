#pragma once
// How engines and boosts speed up the player cat.

#include <algorithm>

namespace quorbit {

class MovementSpeedRules {
public:
    MovementSpeedRules() = delete;

    static constexpr float BaseSpeedScale = 1.5f;
    static constexpr float MaxPlayerSpeed = 10;

    // World units per second.
    static float PlayerSpeed(float engineMultiplier, float boostMultiplier) {
        return std::clamp(std::max(0.f, engineMultiplier) * BaseSpeedScale * std::max(0.f, boostMultiplier), 0.f,
                          MaxPlayerSpeed);
    }
};

}  // namespace quorbit
