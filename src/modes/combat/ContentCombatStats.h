#pragma once
// The upgrade growth that the running content applies to combat. Least form until the game modes land:
// every content is the idle stage, and no upgrade has grown yet.

#include "core/data/UpgradeId.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

class ContentCombatStats {
public:
    ContentCombatStats() = delete;

    // The attack upgrade's multiplier times the laboratory's.
    static BigNumber AttackGrowthMultiplier() { return BigNumber::One; }
    // The upgrade's value as a multiplier.
    static float GrowthMultiplier(UpgradeId) { return 1; }
};

}  // namespace quorbit
