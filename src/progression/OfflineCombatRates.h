#pragma once
// The offline replay's numbers from the player's progress: the primary-target damage and hit rate of
// the equipped weapons, the kill time they give, the offline gold of a kill and the gold upgrade costs.
// The equipment and the bonuses that no replay changes (weapons, skins, engines, medals, laboratory) are
// read when it is made; every answer computes the rest again.

#include <vector>

#include "core/rewards/Rewards.h"
#include "progression/IOfflineRates.h"

namespace quorbit {

class OfflineCombatRates final : public IOfflineRates {
public:
    // Damage per second and hits per second on the primary target.
    struct Attack {
        BigNumber damagePerSecond;
        double hitRate = 0;
    };

    // Reads the equipped weapons and the skins', engines', medals' and laboratory's bonuses.
    OfflineCombatRates();

    // The equipped weapons at the snapshot's Attack and Speed levels, with the expected critical factor.
    Attack AttackAt(const OfflineSnapshot& snapshot) const;
    // max(1, ceiling(max(hp / damage, 1 / hit rate))); infinity without damage or hits, or when the hit
    // points exceed the damage by more than 15 orders of magnitude.
    static double KillSeconds(const BigNumber& hp, const Attack& attack);
    // 1 + chance × (multiplier - 1), from the upgrades', medals' and laboratory's critical stats.
    static double ExpectedCriticalMultiplier();

    double EnemyKillSeconds(std::int32_t stage, int variant, const OfflineSnapshot& snapshot) override;
    BigNumber KillGold(std::int32_t stage, int variant, int goldLevel) override;
    std::optional<BigNumber> UpgradeCost(UpgradeId id, int level) override;
    BigNumber UpgradeCostSum(int fromLevel, int toLevel) override;

private:
    struct Weapon {
        BigNumber attack;
        float interval = 0;
        float minimumInterval = 0;
    };

    std::vector<Weapon> weapons_;
    float skinAttackSpeed_ = 1;
    // The skins' and laboratory's damage factors and the expected critical factor.
    double damageFactor_ = 1;
    Rewards::GoldFactors goldFactors_;
};

}  // namespace quorbit
