#pragma once
// The gold upgrades an offline replay buys: always the cheapest one affordable, on the replay's private
// wallet and levels.

#include <optional>

#include "core/numbers/BigNumber.h"
#include "progression/IOfflineRates.h"
#include "progression/OfflineSnapshot.h"

namespace quorbit {

class OfflineUpgradeSimulator {
public:
    // One below the largest int.
    static constexpr int LevelCap = 2147483646;

    OfflineUpgradeSimulator() = delete;

    // An upgrade's next level and its cost.
    struct Offer {
        UpgradeId id;
        BigNumber cost;
    };

    // Buys with TryBuyCheapest until one fails, at most as many times as the levels below maxLevel
    // allow; returns how many were bought.
    static int ApplyAvailable(IOfflineRates& rates, BigNumber& wallet, int maxLevel, OfflineSnapshot& snapshot);
    // Among Attack, Speed and GoldGain below maxLevel whose cost is known and within the budget, the
    // cheapest (an earlier one on a tie): its cost leaves the budget and its level rises by 1. False, with
    // nothing changed, when none qualifies.
    static bool TryBuyCheapest(IOfflineRates& rates, BigNumber& budget, int maxLevel, OfflineSnapshot& snapshot);
    // The next level TryBuyCheapest buys once the budget reaches its cost; none when no id below maxLevel
    // has a known cost.
    static std::optional<Offer> Cheapest(IOfflineRates& rates, int maxLevel, const OfflineSnapshot& snapshot);
};

}  // namespace quorbit
