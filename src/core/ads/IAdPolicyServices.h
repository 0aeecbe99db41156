#pragma once
// What the advert policy needs of the rest of the game: the store's ad-removal products, the combat
// unlocks, the trusted server clock, the advert buffs, the season pass and analytics. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace quorbit {

class IAdPolicyServices {
public:
    virtual ~IAdPolicyServices() = default;

    // True when the player owns an ad-removal product; banners and interstitials are then skipped.
    virtual bool RemovesInterstitialAds() = 0;
    // True when the player owns the product that also removes rewarded ads; their rewards come at once.
    virtual bool RemovesRewardedAds() = 0;
    // Raised after purchases, grants, restores and revokes change what the player owns.
    virtual engine::Event<>& StoreChanged() = 0;

    // True once the player has entered a combat mode; never false again.
    virtual bool HasEnteredCombatContent() = 0;
    // True once the Challenge mode is unlocked; interstitials are allowed only from then on.
    virtual bool IsCombatAdsUnlocked() = 0;

    // The trusted server time in Unix seconds; none until the server clock is synchronised.
    virtual std::optional<std::int64_t> TryGetServerUnixSeconds() = 0;

    // Takes the advert-buff pause snapshot as a rewarded ad covers the game and returns the call that
    // ends it (extending the buffs by the time covered) when the ad closes.
    virtual std::function<void()> BeginRewardedAdPause() = 0;
    // Adds to the season pass's "Ad_Watch" quest progress.
    virtual void ReportAdWatch(std::int32_t amount) = 0;
    // Reports a completed rewarded watch of the placement to analytics.
    virtual void ReportAdRewarded(const std::string& placement) = 0;
};

}  // namespace quorbit
