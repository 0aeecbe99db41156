#include "progression/OfflineUpgradeSimulator.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "progression/Upgrades.h"

namespace quorbit {

int OfflineUpgradeSimulator::ApplyAvailable(IOfflineRates& rates, BigNumber& wallet, int maxLevel,
                                            OfflineSnapshot& snapshot) {
    std::int64_t allowed = 0;
    for (UpgradeId id : Upgrades::All())
        allowed += std::max<std::int64_t>(0, std::int64_t{maxLevel} - snapshot.Level(id));
    allowed = std::min<std::int64_t>(allowed, std::numeric_limits<int>::max());
    int bought = 0;
    while (bought < allowed && TryBuyCheapest(rates, wallet, maxLevel, snapshot)) ++bought;
    return bought;
}

bool OfflineUpgradeSimulator::TryBuyCheapest(IOfflineRates& rates, BigNumber& budget, int maxLevel,
                                             OfflineSnapshot& snapshot) {
    // The cheapest of all is the cheapest affordable whenever any is affordable.
    const std::optional<Offer> cheapest = Cheapest(rates, maxLevel, snapshot);
    if (!cheapest || cheapest->cost > budget) return false;
    budget = budget - cheapest->cost;
    ++snapshot.Level(cheapest->id);
    return true;
}

std::optional<OfflineUpgradeSimulator::Offer> OfflineUpgradeSimulator::Cheapest(IOfflineRates& rates, int maxLevel,
                                                                                const OfflineSnapshot& snapshot) {
    std::optional<Offer> cheapest;
    for (UpgradeId id : Upgrades::All()) {
        const int level = snapshot.Level(id);
        if (level >= maxLevel) continue;
        const std::optional<BigNumber> cost = rates.UpgradeCost(id, level);
        if (cost && (!cheapest || *cost < cheapest->cost)) cheapest = Offer{id, *cost};
    }
    return cheapest;
}

}  // namespace quorbit
