/*
 * Keeps the latest answers of another rate source so that repeated questions at the same stage and
 * levels are not computed again. Kill times and gold each hold one key with a slot per variant,
 * and costs hold one level per upgrade slot; a new key replaces the old entry. Changes inside the
 * source go unnoticed, so an instance suits a single run.
 */
#include "progression/OfflineRatesCache.h"

#include <algorithm>

namespace quorbit {
namespace {

// The source is asked with the clamped slot too, so variant 7 gets and shares the answer of
// variant 3.
int VariantSlot(int variant) { return std::clamp(variant, 0, 3); }

std::size_t UpgradeSlot(UpgradeId id) {
    if (id == UpgradeId::Attack) return 0;
    if (id == UpgradeId::Speed) return 1;
    return 2;
}

}  // namespace

double OfflineRatesCache::EnemyKillSeconds(std::int32_t stage, int variant, const OfflineSnapshot& snapshot) {
    // The gold level is left out of the key because it does not affect damage, so buying it keeps
    // the kill times.
    if (killTimes_.stage != stage || killTimes_.attackLevel != snapshot.AttackLevel ||
        killTimes_.speedLevel != snapshot.SpeedLevel) {
        killTimes_ = {stage, snapshot.AttackLevel, snapshot.SpeedLevel, {}};
    }
    const int slot = VariantSlot(variant);
    std::optional<double>& seconds = killTimes_.seconds[static_cast<std::size_t>(slot)];
    if (!seconds) seconds = source_.EnemyKillSeconds(stage, slot, snapshot);
    return *seconds;
}

BigNumber OfflineRatesCache::KillGold(std::int32_t stage, int variant, int goldLevel) {
    if (golds_.stage != stage || golds_.goldLevel != goldLevel) golds_ = {stage, goldLevel, {}};
    const int slot = VariantSlot(variant);
    std::optional<BigNumber>& gold = golds_.gold[static_cast<std::size_t>(slot)];
    if (!gold) gold = source_.KillGold(stage, slot, goldLevel);
    return *gold;
}

std::optional<BigNumber> OfflineRatesCache::UpgradeCost(UpgradeId id, int level) {
    Cost& cached = costs_[UpgradeSlot(id)];
    // The level marks the entry as current, so an empty cost, meaning no purchase is possible, is
    // remembered as well.
    if (cached.level != level) cached = {level, source_.UpgradeCost(id, level)};
    return cached.cost;
}

BigNumber OfflineRatesCache::UpgradeCostSum(int fromLevel, int toLevel) {
    return source_.UpgradeCostSum(fromLevel, toLevel);
}

}  // namespace quorbit
