#pragma once
// What the advert manager asks of the game. Least form until the store, the combat modes and the advert
// buffs land: no removal product is owned, no combat has been entered and there is nothing to pause. The
// server time is the process's trusted clock; an advert that paid counts for the season pass.

#include "core/ads/IAdPolicyServices.h"

namespace quorbit {

class GameAdPolicyServices final : public IAdPolicyServices {
public:
    bool RemovesInterstitialAds() override { return false; }
    bool RemovesRewardedAds() override { return false; }
    engine::Event<>& StoreChanged() override { return storeChanged_; }
    bool HasEnteredCombatContent() override { return false; }
    bool IsCombatAdsUnlocked() override { return false; }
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
