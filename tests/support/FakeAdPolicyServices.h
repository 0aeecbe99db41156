/*
 * Queries return the public field behind them as it is at the call, so a test can change an answer
 * between calls. Reports leave a count, a sum or a list to check. Changing a field raises nothing:
 * a test that wants listeners told raises storeChanged itself.
 */
#pragma once
// The advert policy's neighbours as plain settable values; it records the buff pauses, pass progress and
// analytics reports it is given.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ads/IAdPolicyServices.h"

namespace testing_support {

class FakeAdPolicyServices final : public quorbit::IAdPolicyServices {
public:
    bool removesInterstitialAds = false;
    bool removesRewardedAds = false;
    bool hasEnteredCombatContent = true;
    bool isCombatAdsUnlocked = true;
    std::optional<std::int64_t> serverNow = 1'700'000'000;
    engine::Event<> storeChanged;

    int pausesBegun = 0;
    int pausesEnded = 0;
    std::int32_t adWatches = 0;
    std::vector<std::string> rewardedReports;

    bool RemovesInterstitialAds() override { return removesInterstitialAds; }
    bool RemovesRewardedAds() override { return removesRewardedAds; }
    engine::Event<>& StoreChanged() override { return storeChanged; }
    bool HasEnteredCombatContent() override { return hasEnteredCombatContent; }
    bool IsCombatAdsUnlocked() override { return isCombatAdsUnlocked; }
    std::optional<std::int64_t> TryGetServerUnixSeconds() override { return serverNow; }
    std::function<void()> BeginRewardedAdPause() override {
        ++pausesBegun;
        // The pause ends when the caller runs this function, and each run counts. It holds a
        // pointer to the fake, so it must not be run after the fake is gone.
        return [this] { ++pausesEnded; };
    }
    // Sums amounts, not calls: reports of 2 and 3 give 5.
    void ReportAdWatch(std::int32_t amount) override { adWatches += amount; }
    void ReportAdRewarded(const std::string& placement) override { rewardedReports.push_back(placement); }
};

}  // namespace testing_support
