#pragma once
// A reward button whose action is watching a rewarded advert through Ads: it grants its rewards when the
// advert reports the reward and fails with UserCancelled when the advert closes first. It hears the hub's
// events only while enabled; a token still waiting survives a disable. An event without a placement
// counts as the button's own; two buttons with the same placement both answer one advert, each only
// while it has a token waiting.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdType.h"
#include "framework/ui/rewards/UI_RewardActionButton.h"

namespace halvicorn {

class UI_RewardedAdButton : public UI_RewardActionButton {
public:
    const std::string& Placement() const { return placement_; }
    void SetPlacement(std::string placement) { placement_ = std::move(placement); }
    void SetRewards(std::vector<Reward> rewards) { rewards_ = std::move(rewards); }

    // Refuses with AdNotReady and "Rewarded ad not loaded yet." while no rewarded advert is ready.
    bool CanBegin(FailureReason& reason, std::string& message) override;

    // Fields: placement (default "watch_ad"), rewards, and the reward button's.
    void SetFields(const nlohmann::json& fields);

protected:
    // Starts listening to the hub's reward and close events, then refreshes.
    void OnEnable() override;
    // Stops listening; a waiting token stays.
    void OnDisable() override;
    // Remembers the token and shows a rewarded advert for the placement.
    void BeginAction(const std::string& token) override;

private:
    // Whether an event of that placement belongs to the token waiting, if any.
    bool Answers(const AdPlacement& placement) const;
    void OnRewarded(const AdPlacement& placement);
    void OnClosed(AdType type, const AdPlacement& placement);

    std::string placement_ = "watch_ad";
    std::vector<Reward> rewards_;
    std::string pendingToken_;
    engine::ScopedConnection<const AdPlacement&> rewardedConnection_;
    engine::ScopedConnection<AdType, const AdPlacement&> closedConnection_;
};

}  // namespace halvicorn
