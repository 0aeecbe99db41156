#pragma once
// Kill and pickup payouts: a reward record by id, else fallback gold, and the gold formula that every
// gold payment goes through. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/numbers/BigNumber.h"
#include "core/rewards/IRewardProgression.h"

namespace quorbit {

class Rewards {
public:
    // The factors of the gold formula after the gold-gain value, in the order they apply.
    struct GoldFactors {
        float skin = 1;
        float engine = 1;
        double laboratory = 1;
        // The advert gold factor, or offline the laboratory's offline one.
        double last = 1;
    };

    Rewards() = delete;

    // Grants the database record with the id, or else GrantGold(fallbackGold).
    static void Grant(std::string_view id, const BigNumber& fallbackGold);
    static void Grant(std::string_view id, std::int64_t fallbackGold);
    // Adds GoldAmount(baseAmount) to the gold wallet with the reason "reward"; nothing for zero.
    static void GrantGold(const BigNumber& baseAmount);
    static void GrantGold(std::int64_t baseAmount);

    // baseAmount × gold-gain value × skin × engine × laboratory × advert gold factors, in that order.
    static BigNumber GoldAmount(const BigNumber& baseAmount);
    // As GoldAmount, with the laboratory's offline factor in place of the advert one.
    static BigNumber OfflineGoldAmount(const BigNumber& baseAmount);
    // As OfflineGoldAmount, with the gold-gain value at the given gold level.
    static BigNumber OfflineGoldAmount(const BigNumber& baseAmount, std::int32_t goldLevel);
    // The same with factors read once by OfflineGoldFactors, for a caller that pays many kills while no
    // factor can change: the skins', engines' and laboratory's factors read saved lists every time.
    static BigNumber OfflineGoldAmount(const BigNumber& baseAmount, std::int32_t goldLevel, const GoldFactors& factors);
    // The offline factors as they stand; all 1 without a progression.
    static GoldFactors OfflineGoldFactors();

    // The progression the formula and medal grants read; without one every factor is 1 and no medal
    // can be granted.
    static IRewardProgression* Progression();
    static void SetProgression(std::shared_ptr<IRewardProgression> progression);

    // No progression.
    static void ResetStatics();
};

}  // namespace quorbit
