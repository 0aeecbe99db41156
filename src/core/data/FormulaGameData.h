#pragma once
// Design rows without tables, computed from closed formulas on every call (nothing is cached).
// Growth that can outrun a double is computed in base-10 logarithms; levels below their minimum count as it.

#include <cstdint>

#include "core/data/rows/BossRow.h"
#include "core/data/rows/InvasionRow.h"
#include "core/data/rows/MonsterStatRow.h"
#include "core/data/rows/TrainingUpgradeRow.h"
#include "core/data/rows/UpgradeRow.h"
#include "core/numbers/BigNumber.h"

namespace quorbit::FormulaGameData {

// Growth of the gold upgrade cost per level.
inline constexpr double UpgradeCostGrowth = 1.37996;
// Growth of the gold upgrade statistics per level.
inline constexpr double UpgradeStatGrowth = 1.07795;

// Gold upgrade of a level (from 0): cost 25 × 1.37996^L, damage and gold multiplier 100 × 1.07795^L.
UpgradeRow Upgrade(int level);
// Gold to raise a gold upgrade from fromLevel to toLevel one level after another, in closed form: the costs of
// the levels fromLevel to toLevel - 1 (levels below 0 count as 0); zero when toLevel is not above fromLevel.
BigNumber UpgradeCostSum(int fromLevel, int toLevel);
// 1.07795^L.
BigNumber UpgradeStatMultiplier(int level);
// Monster hit points and gold of a chapter (from 1): 100 × 3^(c-1) hit points, tripling per chapter.
MonsterStatRow MonsterStat(int chapter);
// Hit points of a challenge monster: the chapter's monster 1, 2 or 3 by variant.
BigNumber ChallengeMonsterHp(int level, int variant);
// Boss content level (from 1): 50000 × 5^(L-1) hit points, 60 seconds.
BossRow Boss(int level);
// Invasion level (from 1): 250 × 3^((S-1)/5) hit points per slime.
InvasionRow Invasion(int level);
// Training upgrade of a level (from 0), in percent.
TrainingUpgradeRow TrainingUpgrade(int level);
// 1.05^L.
BigNumber TrainingUpgradeMultiplier(int level);
// 100 × (1.05^L - 1).
BigNumber TrainingUpgradeBonusPercent(int level);
// floor(3 × (L + 1)^1.6), without the 32-bit limit of the row.
BigNumber TrainingUpgradeCost(int level);
// Training points for a stage: floor(0.98 × b^2.5) with b the 0-based stage index in chapters of five.
BigNumber TrainingCoin(int world, int stage);

}  // namespace quorbit::FormulaGameData
