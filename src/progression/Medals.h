#pragma once
// Owned medals. Least form until the equipment lands: no medal is owned, so no bonus.

namespace quorbit {

class Medals {
public:
    Medals() = delete;

    // Critical chance bonus of the owned medals, percent in 0..100.
    static float CritChance() { return 0; }
    // Critical damage bonus of the owned medals, percent, at least 0.
    static float CritMultiplier() { return 0; }
};

}  // namespace quorbit
