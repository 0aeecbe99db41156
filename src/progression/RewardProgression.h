#pragma once
// The player's progression as the gold formula of the rewards reads it: the skin and engine factors and
// medal grants. Least form until the gold upgrades, laboratory and advert buffs land: their factors are 1.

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
