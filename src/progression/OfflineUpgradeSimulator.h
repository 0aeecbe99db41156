#pragma once
// The gold upgrades an offline replay buys: always the cheapest one affordable, on the replay's private
// wallet and levels.

#include <cstdint>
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
    // Levels bought, over the three upgrades, and the gold they took.
    struct Purchases {
        std::int64_t levels = 0;
        BigNumber spent;
    };

    // Buys what TryBuyCheapest buys one level after another until it fails: the same levels, with the
    // wallet and the gold spent within the large numbers' rounding of that. The levels all upgrades that
    // can rise reach together are bought in closed form and only the last few one by one, so the work
    // does not grow with the wallet or the levels.
    static Purchases ApplyAvailable(IOfflineRates& rates, BigNumber& wallet, int maxLevel, OfflineSnapshot& snapshot);
    // Among Attack, Speed and GoldGain below maxLevel whose cost is known and within the budget, the
    // cheapest (an earlier one on a tie): its cost leaves the budget, its level rises by 1, and it is
    // returned. None, with nothing changed, when none qualifies.
    static std::optional<Offer> TryBuyCheapest(IOfflineRates& rates, BigNumber& budget, int maxLevel,
                                               OfflineSnapshot& snapshot);
    // The next level TryBuyCheapest buys once the budget reaches its cost; none when no id below maxLevel
    // has a known cost.
    static std::optional<Offer> Cheapest(IOfflineRates& rates, int maxLevel, const OfflineSnapshot& snapshot);
};

}  // namespace quorbit
