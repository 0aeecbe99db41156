#pragma once
// How upgrades and skins shorten a weapon's interval between shots.

#include <algorithm>

namespace quorbit {

class AttackSpeedRules {
public:
    AttackSpeedRules() = delete;

    // Seconds between shots: the weapon's interval over both multipliers, never below the minimum. Every
    // input is floored at 0.01 so a broken row cannot divide by zero or fire every frame.
    static float Interval(float weaponInterval, float minimumInterval, float upgradeMultiplier, float skinMultiplier) {
        const float interval = std::max(0.01f, weaponInterval) /
                               (std::max(0.01f, upgradeMultiplier) * std::max(0.01f, skinMultiplier));
        return std::max(std::max(0.01f, minimumInterval), interval);
    }
};

}  // namespace quorbit
