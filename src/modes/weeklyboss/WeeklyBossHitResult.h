#pragma once
// What one weapon hit did to the weekly boss's cells. The default value means nothing was applied.

#include "core/numbers/BigNumber.h"

namespace quorbit {

struct WeeklyBossHitResult {
    int CellHits = 0;         // cells that took damage
    BigNumber DamagePerCell;  // one cell's damage after the day's bonus; the primary cell's for a cell range
    BigNumber TotalDamage;    // the sum dealt

    bool Applied() const { return CellHits >= 1 && !TotalDamage.IsZero(); }
};

}  // namespace quorbit
