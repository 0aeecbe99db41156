#pragma once
// The player's progression as the gold formula of the rewards reads it: the gold-gain upgrade, the skin,
// engine, laboratory and advert gold factors and medal grants.

#include "core/rewards/IRewardProgression.h"

namespace quorbit {

class RewardProgression final : public IRewardProgression {
public:
    BigNumber GoldGainValue() override;
    BigNumber GoldGainValueAtGoldLevel(std::int32_t goldLevel) override;
    float SkinGoldMultiplier() override;
    float EngineGoldMultiplier() override;
    double LaboratoryGoldMultiplier() override;
    double LaboratoryOfflineRewardMultiplier() override;
    float AdGoldMultiplier() override;
    bool GrantMedal(std::string_view name) override;
};

}  // namespace quorbit
