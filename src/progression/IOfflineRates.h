#pragma once
// The numbers an offline replay runs on: how long an enemy takes to kill, what a kill pays and what the
// next gold upgrade costs, each at the replay's private levels. Every answer depends on its arguments
// alone, so an attempt with the same stage and levels plays out the same.

#include <cstdint>
#include <optional>

#include "core/data/UpgradeId.h"
#include "core/numbers/BigNumber.h"
#include "progression/OfflineSnapshot.h"

namespace quorbit {

class IOfflineRates {
public:
    virtual ~IOfflineRates() = default;

    // Whole seconds to kill an enemy of the stage (variant 0 the boss, else monster 1..3) at the
    // snapshot's Attack and Speed levels, at least 1; infinity when it can never be killed.
    virtual double EnemyKillSeconds(std::int32_t stage, int variant, const OfflineSnapshot& snapshot) = 0;
    // The offline gold of a normal enemy of the stage at the GoldGain level.
    virtual BigNumber KillGold(std::int32_t stage, int variant, int goldLevel) = 0;
    // The gold to raise the upgrade from level to level + 1; none when the next level's percent column
    // is not positive or the level's cost is zero. The three upgrades cost the same at a level and more at
    // a higher one, and one that can rise from a level can rise from every level above it.
    virtual std::optional<BigNumber> UpgradeCost(UpgradeId id, int level) = 0;
    // The gold to raise an upgrade from fromLevel to toLevel one level after another, in closed form; zero
    // when toLevel is not above fromLevel.
    virtual BigNumber UpgradeCostSum(int fromLevel, int toLevel) = 0;
};

}  // namespace quorbit
