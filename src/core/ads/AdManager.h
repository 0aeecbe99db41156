#pragma once
// The game's advert policy over the ads facade: when the banner may show, when an interstitial may
// interrupt (combat ads unlocked, 180 seconds after the last full-screen ad, at the modes' exit points),
// and one rewarded ad at a time from request to reward, with the advert buffs paused while it covers
// the game. In-run spacing uses real time since start (engine::Time::RealtimeSinceStartup), spacing
// across restarts the trusted server time stored under LastFullscreenAdUnixKey. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ads/IAdPolicyServices.h"
#include "core/data/ContentType.h"
#include "core/managers/CoreManager.h"
#include "engine/core/Event.h"
#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdType.h"

namespace quorbit {

class AdManager final : public CoreManager {
public:
    static constexpr double HuntingInterstitialDelaySeconds = 180.0;
    static constexpr double FullscreenInterstitialCooldownSeconds = 180.0;
    static constexpr std::int32_t BossMineInterstitialInterval = 2;
    // Preference, 32-bit integer: Boss and MilkyWay exits since the last interstitial attempt.
    static constexpr std::string_view BossMineExitCountKey = "Vorsel.Ads.BossMineExitCount";
    // Preference, text of a 64-bit integer: server Unix seconds of the last full-screen display or close.
    static constexpr std::string_view LastFullscreenAdUnixKey = "Vorsel.Ads.LastFullscreenAdUnix";

    // services must not be null; the manager keeps it for its whole life.
    explicit AdManager(std::shared_ptr<IAdPolicyServices> services);
    // Leaves ServiceRootAd when installed there.
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The first time: attaches the full-screen display and close handlers to the ads facade and the
    // banner handler to the store, answering true; false and nothing done otherwise.
    bool Initialize() override;
    // Detaches the handlers, drops a rewarded request still open (its callbacks never run), clears both
    // progress flags and the in-run times, and marks the manager not initialised.
    void Clear() override;

    // Shows the banner of the placement, or hides it while ads are removed or before the first combat.
    void ShowBanner(const std::string& placement);
    void HideBanner();
    // TryShowInterstitial, or only a log line while the balance simulator runs.
    void ShowInterstitial(const std::string& placement);
    // True when an interstitial was handed to the facade. False without showing while ad removal is
    // owned or set in the facade, before combat ads unlock, or during the cooldown; false after asking
    // for a load when none is ready. A refused attempt is never retried.
    bool TryShowInterstitial(const std::string& placement);
    // The player left a mode at that level: every second Boss or MilkyWay exit (one counter for both,
    // kept across runs) and every even Challenge level above 0 try an interstitial.
    void NotifyCombatContentEnded(ContentType content, std::int32_t contentLevel);
    // A hunting run began now.
    void NotifyHuntingContentStarted();
    // A hunting run ended: one that lasted at least HuntingInterstitialDelaySeconds tries an interstitial.
    void NotifyHuntingContentEnded();
    // False within 180 real seconds of the last full-screen ad of this run; otherwise true when no
    // server time was ever stored (or it does not read as an integer), false without trusted server
    // time, and true only 180 whole server seconds after the stored time.
    bool IsFullscreenCooldownReady() const;

    // Shows a rewarded ad and runs onReward (may be none) when its reward arrives. The reward comes at
    // once, without an ad, while the balance simulator runs or rewarded-ad removal is owned. Nothing is
    // given when no ad is ready (a load is asked for) or another rewarded request is still open; a
    // close without reward tells the caller nothing. An error thrown by onReward is logged.
    void ShowRewarded(std::function<void()> onReward, const std::string& placement);

    // A rewarded request of this manager is between its show and its close.
    bool IsRewardedAdInProgress() const { return isRewardedAdInProgress_; }
    // An interstitial or rewarded ad is on screen.
    bool IsFullscreenAdInProgress() const { return isFullscreenAdInProgress_; }

private:
    using TypePlacementConnection = engine::ScopedConnection<halvicorn::AdType, const halvicorn::AdPlacement&>;
    using PlacementConnection = engine::ScopedConnection<const halvicorn::AdPlacement&>;

    // One rewarded request, from ShowRewarded to its close.
    struct RewardedRequest {
        std::uint64_t serial = 0;
        std::string placement;
        bool displayed = false;
        std::function<void()> endBuffPause;
        bool rewarded = false;
        std::function<void()> onReward;
        TypePlacementConnection displayedConnection;
        PlacementConnection rewardedConnection;
        TypePlacementConnection closedConnection;

        // Events without a placement, or with an empty one, belong to every request.
        bool Owns(const halvicorn::AdPlacement& eventPlacement) const;
    };

    // Whether the request of that serial is the open one.
    bool IsOpen(std::uint64_t serial) const;
    void OnFullscreenEvent(halvicorn::AdType type, bool displayed);
    void RecordFullscreenTime();
    void OnRequestDisplayed(halvicorn::AdType type, const halvicorn::AdPlacement& placement);
    void OnRequestRewarded(const halvicorn::AdPlacement& placement);
    void OnRequestClosed(halvicorn::AdType type, const halvicorn::AdPlacement& placement);

    std::shared_ptr<IAdPolicyServices> services_;
    double huntingStartedAt_ = -1;
    double lastFullscreenAdRealtime_ = -1;
    bool isRewardedAdInProgress_ = false;
    bool isFullscreenAdInProgress_ = false;
    TypePlacementConnection displayedConnection_;
    TypePlacementConnection closedConnection_;
    engine::ScopedConnection<> storeConnection_;
    std::unique_ptr<RewardedRequest> request_;
    std::uint64_t lastRequestSerial_ = 0;
};

}  // namespace quorbit
