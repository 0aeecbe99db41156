/*
 * Turns equipment and upgrade levels into the numbers an offline replay asks for: seconds per
 * kill, gold per kill and upgrade prices. The constructor copies the equipped weapons and folds
 * the bonuses into members, so an instance keeps its old figures if equipment changes later.
 * EnemyKillSeconds passes the damage and hit rate that AttackAt finds for a snapshot's levels to
 * KillSeconds, while gold and prices come from the reward, upgrade and formula tables.
 */
#include "progression/OfflineCombatRates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/FormulaGameData.h"
#include "core/rewards/Rewards.h"
#include "progression/AttackSpeedRules.h"
#include "progression/LaboratoryResearch.h"
#include "progression/Medals.h"
#include "progression/Skins.h"
#include "progression/Stage.h"
#include "progression/Upgrades.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();
// Beyond this many orders of magnitude a kill takes forever, or no time.
constexpr int ComparableOrders = 15;

}  // namespace

OfflineCombatRates::OfflineCombatRates()
    : skinAttackSpeed_(Skins::AttackSpeedMultiplier()),
      damageFactor_(static_cast<double>(Skins::DamageMultiplier()) * LaboratoryResearch::AttackMultiplier() *
                    ExpectedCriticalMultiplier()),
      goldFactors_(Rewards::OfflineGoldFactors()) {
    for (const WeaponInstance& weapon : Weapons::Equipped())
        weapons_.push_back({weapon.Attack(), weapon.Interval(), weapon.MinimumInterval()});
}

OfflineCombatRates::Attack OfflineCombatRates::AttackAt(const OfflineSnapshot& snapshot) const {
    // The floor keeps a zero level value or skin multiplier from handing a zero speed to the
    // interval rule.
    const float speed =
        std::max(0.01f, Upgrades::ValueAtGoldLevel(UpgradeId::Speed, snapshot.SpeedLevel) * skinAttackSpeed_);
    BigNumber damage;
    double hitRate = 0;
    // Weapons fire independently, so their rates add up: intervals of 0.5 and 2 seconds give 2 +
    // 0.5 = 2.5 hits per second.
    for (const Weapon& weapon : weapons_) {
        const double interval = AttackSpeedRules::Interval(weapon.interval, weapon.minimumInterval, speed, 1);
        damage = damage + weapon.attack * (1 / interval);
        if (interval > 0) hitRate += 1 / interval;
    }
    damage = damage * Upgrades::BigValueAtGoldLevel(UpgradeId::Attack, snapshot.AttackLevel);
    return {damage * damageFactor_, hitRate};
}

double OfflineCombatRates::KillSeconds(const BigNumber& hp, const Attack& attack) {
    const BigNumber& damage = attack.damagePerSecond;
    // Zero hit points count as unkillable, not as an instant kill.
    if (hp.IsZero() || damage.IsZero()) return Infinite;
    const std::int64_t orders = std::int64_t{hp.Exponent()} - damage.Exponent();
    if (orders > ComparableOrders) return Infinite;
    // For 5e12 hit points against 2e10 damage, orders is 2 and the ratio 2.5 × 100 = 250 seconds.
    // Far weaker enemies get 0 and fall through to the one-hit minimum below.
    const double ratio = orders < -ComparableOrders
                             ? 0
                             : hp.Mantissa() / damage.Mantissa() * std::pow(10.0, static_cast<double>(orders));
    if (!std::isfinite(ratio) || !(attack.hitRate > 0)) return Infinite;
    // A kill needs at least one hit: a ratio of 0.3 at 0.4 hits per second gives max(0.3, 2.5),
    // rounded up to 3.
    return std::max(1.0, std::ceil(std::max(ratio, 1 / attack.hitRate)));
}

double OfflineCombatRates::ExpectedCriticalMultiplier() {
    const double chance = std::clamp(static_cast<double>(Upgrades::CritChance()) + Medals::CritChance(), 0.0, 100.0);
    const double multiplier = static_cast<double>(Upgrades::CritMultiplier()) + Medals::CritMultiplier() +
                              LaboratoryResearch::CriticalDamageBonus();
    // Both stats are percentages: a chance of 25 and a multiplier of 300 give 1 + 0.25 × 2 = 1.5.
    // Multipliers under 100 count as 100, so criticals never lower the damage.
    return 1 + chance / 100 * (std::max(100.0, multiplier) / 100 - 1);
}

double OfflineCombatRates::EnemyKillSeconds(std::int32_t stage, int variant, const OfflineSnapshot& snapshot) {
    const BigNumber hp = variant == 0 ? Stage::BossHp(stage) : Stage::MonsterHp(stage, variant);
    return KillSeconds(hp, AttackAt(snapshot));
}

BigNumber OfflineCombatRates::KillGold(std::int32_t stage, int variant, int goldLevel) {
    return Rewards::OfflineGoldAmount(Stage::MonsterDropGold(stage, variant), goldLevel, goldFactors_);
}

std::optional<BigNumber> OfflineCombatRates::UpgradeCost(UpgradeId id, int level) {
    // The row at a level prices the step to the next one, so a next level without a positive
    // percentage means there is nothing to buy.
    if (!(Upgrades::GoldPercent(id, level + 1) > 0)) return std::nullopt;
    BigNumber cost = Upgrades::RequireUpgradeRow(level).UpgradeCost;
    if (cost.IsZero()) return std::nullopt;
    return cost;
}

BigNumber OfflineCombatRates::UpgradeCostSum(int fromLevel, int toLevel) {
    return FormulaGameData::UpgradeCostSum(fromLevel, toLevel);
}

}  // namespace quorbit
