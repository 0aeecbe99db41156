#include "progression/OfflineUpgradeSimulator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "progression/Upgrades.h"

namespace quorbit {
namespace {

// The upgrades below maxLevel that can rise from their level, and so from every level above it.
struct Rising {
    std::vector<UpgradeId> ids;
    int lowest = 0;
};

Rising RisingUpgrades(IOfflineRates& rates, int maxLevel, const OfflineSnapshot& snapshot) {
    Rising rising{{}, maxLevel};
    for (UpgradeId id : Upgrades::All()) {
        const int level = snapshot.Level(id);
        if (level >= maxLevel || !rates.UpgradeCost(id, level)) continue;
        rising.ids.push_back(id);
        rising.lowest = std::min(rising.lowest, level);
    }
    return rising;
}

// Gold to raise every rising upgrade below level to it.
BigNumber FillCost(IOfflineRates& rates, const Rising& rising, const OfflineSnapshot& snapshot, int level) {
    BigNumber cost;
    for (UpgradeId id : rising.ids) cost = cost + rates.UpgradeCostSum(snapshot.Level(id), level);
    return cost;
}

// Raises the rising upgrades together to the highest level the wallet pays for. The upgrades share one
// cost per level that rises with it, so the cheapest purchase is always a lowest level, an earlier id
// first: every level below that one is what TryBuyCheapest would buy first, whatever their order.
OfflineUpgradeSimulator::Purchases Fill(IOfflineRates& rates, BigNumber& wallet, int maxLevel,
                                        OfflineSnapshot& snapshot) {
    const Rising rising = RisingUpgrades(rates, maxLevel, snapshot);
    const auto pays = [&](std::int64_t level) {
        return !(FillCost(rates, rising, snapshot, static_cast<int>(level)) > wallet);
    };
    // Doubling steps up from the lowest level, then halving between the last paid and the first unpaid.
    std::int64_t paid = rising.lowest;
    std::int64_t unpaid = std::int64_t{maxLevel} + 1;
    for (std::int64_t step = 1; paid < maxLevel; step *= 2) {
        const std::int64_t level = std::min<std::int64_t>(paid + step, maxLevel);
        if (!pays(level)) {
            unpaid = level;
            break;
        }
        paid = level;
    }
    while (unpaid - paid > 1 && paid < maxLevel) {
        const std::int64_t level = paid + (unpaid - paid) / 2;
        (pays(level) ? paid : unpaid) = level;
    }

    OfflineUpgradeSimulator::Purchases bought;
    if (paid == rising.lowest) return bought;
    const int reached = static_cast<int>(paid);
    bought.spent = FillCost(rates, rising, snapshot, reached);
    wallet = wallet - bought.spent;
    for (UpgradeId id : rising.ids) {
        int& level = snapshot.Level(id);
        if (level >= reached) continue;
        bought.levels += reached - level;
        level = reached;
    }
    return bought;
}

}  // namespace

OfflineUpgradeSimulator::Purchases OfflineUpgradeSimulator::ApplyAvailable(IOfflineRates& rates, BigNumber& wallet,
                                                                           int maxLevel, OfflineSnapshot& snapshot) {
    Purchases bought;
    // A fill leaves less than one level's cost for each upgrade at the level it stopped at, so a few single
    // purchases end the run; filling again after each keeps rounding from ever leaving more to them.
    for (;;) {
        const Purchases filled = Fill(rates, wallet, maxLevel, snapshot);
        bought.levels += filled.levels;
        bought.spent = bought.spent + filled.spent;
        const std::optional<Offer> single = TryBuyCheapest(rates, wallet, maxLevel, snapshot);
        if (!single) return bought;
        ++bought.levels;
        bought.spent = bought.spent + single->cost;
    }
}

std::optional<OfflineUpgradeSimulator::Offer> OfflineUpgradeSimulator::TryBuyCheapest(IOfflineRates& rates,
                                                                                      BigNumber& budget, int maxLevel,
                                                                                      OfflineSnapshot& snapshot) {
    // The cheapest of all is the cheapest affordable whenever any is affordable.
    const std::optional<Offer> cheapest = Cheapest(rates, maxLevel, snapshot);
    if (!cheapest || cheapest->cost > budget) return std::nullopt;
    budget = budget - cheapest->cost;
    ++snapshot.Level(cheapest->id);
    return cheapest;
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
