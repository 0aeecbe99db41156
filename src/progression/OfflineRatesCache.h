#pragma once
// Remembers another rates source's answers for the levels and stage last asked, since a replay asks the
// same questions for every kill and its levels change far less often. Valid while the player's
// equipment, skins, medals, laboratory and training stay as they are, as they do during one replay.

#include <array>
#include <cstdint>
#include <optional>

#include "progression/IOfflineRates.h"

namespace quorbit {

class OfflineRatesCache final : public IOfflineRates {
public:
    // source must outlive the cache.
    explicit OfflineRatesCache(IOfflineRates& source) : source_(source) {}

    double EnemyKillSeconds(std::int32_t stage, int variant, const OfflineSnapshot& snapshot) override;
    BigNumber KillGold(std::int32_t stage, int variant, int goldLevel) override;
    std::optional<BigNumber> UpgradeCost(UpgradeId id, int level) override;
    // Not remembered: a replay asks for sums only when it buys.
    BigNumber UpgradeCostSum(int fromLevel, int toLevel) override;

private:
    // Variants 0 (the boss) to 3.
    static constexpr int VariantCount = 4;

    struct KillTimes {
        std::int32_t stage = 0;
        int attackLevel = -1;
        int speedLevel = -1;
        std::array<std::optional<double>, VariantCount> seconds;
    };
    struct Golds {
        std::int32_t stage = 0;
        int goldLevel = -1;
        std::array<std::optional<BigNumber>, VariantCount> gold;
    };
    struct Cost {
        int level = -1;
        std::optional<BigNumber> cost;
    };

    IOfflineRates& source_;
    KillTimes killTimes_;
    Golds golds_;
    std::array<Cost, 3> costs_;
};

}  // namespace quorbit
