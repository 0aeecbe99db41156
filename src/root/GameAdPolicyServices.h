#pragma once
// What the advert manager asks of the game. Least form until the store and the advert buffs land: no
// removal product is owned and there is nothing to pause. The combat answers are the feature unlocks,
// the server time is the process's trusted clock; an advert that paid counts for the season pass.

#include "core/ads/IAdPolicyServices.h"
#include "progression/Unlocks.h"

namespace quorbit {

class GameAdPolicyServices final : public IAdPolicyServices {
public:
    bool RemovesInterstitialAds() override { return false; }
    bool RemovesRewardedAds() override { return false; }
    engine::Event<>& StoreChanged() override { return storeChanged_; }
    bool HasEnteredCombatContent() override { return Unlocks::HasEnteredCombatContent(); }
    bool IsCombatAdsUnlocked() override { return Unlocks::IsCombatAdsUnlocked(); }
    // None while no trusted clock is installed or it has no time yet.
    std::optional<std::int64_t> TryGetServerUnixSeconds() override;
    std::function<void()> BeginRewardedAdPause() override {
        return [] {};
    }
    void ReportAdWatch(std::int32_t amount) override;
    void ReportAdRewarded(const std::string&) override {}

private:
    engine::Event<> storeChanged_;
};

}  // namespace quorbit
