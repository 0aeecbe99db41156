/*
 * Connects a reward button to the rewarded advert events of the hub. BeginAction stores the token
 * and requests the advert, then whichever of reward or close arrives first takes the token and
 * reports the result. An empty token means that nothing is waiting, and later events are then
 * ignored.
 */
#include "framework/ads/UI_RewardedAdButton.h"

#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"
#include "framework/ads/Ads.h"

namespace halvicorn {

void UI_RewardedAdButton::OnEnable() {
    UI_RewardActionButton::OnEnable();
    // Testing one connection is enough because both are made and dropped together.
    if (!rewardedConnection_.Connected()) {
        rewardedConnection_ = {Ads::OnRewarded(), [this](const AdPlacement& placement) { OnRewarded(placement); }};
        closedConnection_ = {Ads::OnClosed(),
                             [this](AdType type, const AdPlacement& placement) { OnClosed(type, placement); }};
    }
    RefreshInteractable();
}

void UI_RewardedAdButton::OnDisable() {
    UI_RewardActionButton::OnDisable();
    rewardedConnection_.Disconnect();
    closedConnection_.Disconnect();
}

bool UI_RewardedAdButton::CanBegin(FailureReason& reason, std::string& message) {
    if (Ads::IsReady(AdType::Rewarded)) return UI_RewardActionButton::CanBegin(reason, message);
    reason = FailureReason::AdNotReady;
    message = "Rewarded ad not loaded yet.";
    return false;
}

void UI_RewardedAdButton::BeginAction(const std::string& token) {
    // Stored before Show because a provider may raise its events inside that call, as
    // DummyAdProvider does with delays of 0.
    pendingToken_ = token;
    Ads::Show(AdType::Rewarded, placement_);
}

bool UI_RewardedAdButton::Answers(const AdPlacement& placement) const {
    return !pendingToken_.empty() && (!placement || *placement == placement_);
}

void UI_RewardedAdButton::OnRewarded(const AdPlacement& placement) {
    if (!Answers(placement)) return;
    // Taking the token empties it before the report runs, so the close that follows a reward finds
    // nothing waiting and reports no failure.
    ReportSuccess(std::exchange(pendingToken_, {}), rewards_);
}

void UI_RewardedAdButton::OnClosed(AdType type, const AdPlacement& placement) {
    // The hub relays closes of every format, so a closing interstitial must not cancel the wait.
    if (type != AdType::Rewarded || !Answers(placement)) return;
    ReportFailure(std::exchange(pendingToken_, {}), FailureReason::UserCancelled, "Ad closed before reward granted.");
}

void UI_RewardedAdButton::SetFields(const nlohmann::json& fields) {
    UI_RewardActionButton::SetFields(fields);
    engine::ui_fields::Read(fields, "placement", placement_);
    ReadRewards(fields, rewards_);
}

ENGINE_REGISTER_COMPONENT(UI_RewardedAdButton, "UI_RewardedAdButton");

}  // namespace halvicorn
