#pragma once
// Critical rolls of weapon hits, with the critical stats of the gold upgrades, the owned medals and the
// laboratory gathered once per frame. Main thread only; draws from the engine's shared generator.

#include "core/numbers/BigNumber.h"
#include "world/combat/DamageRoll.h"

namespace quorbit {

class CombatDamage {
public:
    CombatDamage() = delete;

    // DamageRoll::Of with this frame's stats and the shared generator.
    static DamageRoll Roll(const BigNumber& baseAmount);
    // The amount of a Roll.
    static BigNumber ApplyMultiplier(const BigNumber& baseAmount) { return Roll(baseAmount).Amount; }

    // Uncached: upgrades plus medals, clamped to 0..100.
    static float CriticalChance();
    // Uncached: upgrades plus medals plus laboratory, at least 100. Throws the upgrades' error for an
    // upgrade row without a positive multiplier.
    static float CriticalMultiplier();
    // Reads the sums again when the frame counter has moved on since the last read.
    static void RefreshCriticalStatsForFrame();

    // Forgets the cached stats.
    static void ResetStatics();
};

}  // namespace quorbit
