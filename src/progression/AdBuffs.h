#pragma once
// The buffs that adverts grant. Least form until progression lands: no buff ever runs.

namespace quorbit {

class AdBuffs {
public:
    AdBuffs() = delete;

    // The attack buff's multiplier while it runs or the permanent buff is owned, else 1.
    static float AttackMultiplier() { return 1; }
};

}  // namespace quorbit
