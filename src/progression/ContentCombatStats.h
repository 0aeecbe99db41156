#pragma once
// The upgrade growth that the running content applies to combat: Boss and Invasion (the weekly boss's arena
// included) fight with the training upgrades alone, every other content with the gold upgrades; attack also
// grows with the laboratory. Without a content controller the gold upgrades apply.

#include "core/data/UpgradeId.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

class ContentCombatStats {
public:
    ContentCombatStats() = delete;

    // The attack upgrade's multiplier times the laboratory's.
    static BigNumber AttackGrowthMultiplier();
    // The upgrade's value as a multiplier: 1 + the training bonus, or the gold upgrade's value.
    static float GrowthMultiplier(UpgradeId id);
};

}  // namespace quorbit
