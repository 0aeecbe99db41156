#pragma once
// What an enemy's touch did to the player of the invasion.

namespace quorbit {

struct InvasionContactResult {
    // A life was taken.
    bool Applied = false;
    // The player has no health left.
    bool Defeated = false;
    // Not below 0.
    int RemainingHealth = 0;

    bool operator==(const InvasionContactResult&) const = default;
};

}  // namespace quorbit
