/*
 * Offers one reward box and claims it asynchronously. Show stores the offer, Claim starts
 * ClaimFor, and ClaimEnded either closes the popup or gives the button back. Settle ends an offer
 * before the next Show and on release, and runs the close callback.
 */
#include "ui/popups/UI_Popup_Reward.h"

#include <exception>
#include <string>
#include <utility>

#include "core/scene/TransformFinder.h"
#include "engine/async/Forget.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "progression/RewardBoxService.h"

namespace quorbit {
namespace {

constexpr std::string_view Owner = "UI_Popup_Reward";

}  // namespace

void UI_Popup_Reward::OnInitialize() {
    GamePopup::OnInitialize();
    amount_ = TransformFinder::TryComponent<halvicorn::UI_Text>(&GetGameObject(), "txtAmount");
    claim_ = TransformFinder::Component<halvicorn::UI_Button>(&GetGameObject(), "btnClaim", Owner);
    if (claim_) claim_->SetEvent([this] { Claim(); });
    if (auto* close = TransformFinder::Component<halvicorn::UI_Button>(&GetGameObject(), "btnClose", Owner))
        close->SetEvent([this] { Close(); });
}

void UI_Popup_Reward::Show(RewardBoxOffer offer, std::function<void()> onClosed) {
    Settle();
    // Marks results of earlier claims as stale: a claim begun under showing 4 no longer matches
    // once this makes it 5.
    ++showing_;
    offer_ = offer;
    onClosed_ = std::move(onClosed);
    if (amount_) amount_->SetText(offer.IsValid() ? std::to_string(offer.Amount) : std::string());
    RefreshClaimButton();
}

void UI_Popup_Reward::OnRelease() {
    Settle();
    ++showing_;
    GamePopup::OnRelease();
}

void UI_Popup_Reward::Claim() {
    if (!offer_.IsValid() || claiming_) return;
    // Set before the task starts; set afterwards, a claim that ended at once would leave the
    // button hidden.
    claiming_ = true;
    RefreshClaimButton();
    engine::Forget(ClaimFor(engine::Ref<UI_Popup_Reward>(this), showing_, offer_));
}

engine::Task<void> UI_Popup_Reward::ClaimFor(engine::Ref<UI_Popup_Reward> popup, std::uint32_t showing,
                                             RewardBoxOffer offer) {
    bool claimed = false;
    try {
        claimed = co_await RewardBoxService::TryClaimAsync(offer);
    } catch (const std::exception& error) {
        // Taken as a refusal, so the button comes back.
        engine::Log::Error(std::string("[UI_Popup_Reward] The reward box claim failed: ") + error.what());
    }
    // The popup may be gone or show another offer by now; the claim's outcome then stands, but
    // must not touch this state.
    if (popup && popup->showing_ == showing) popup->ClaimEnded(claimed);
}

void UI_Popup_Reward::ClaimEnded(bool claimed) {
    claiming_ = false;
    if (!claimed) {
        // The offer stays pending: the player may try again or close.
        RefreshClaimButton();
        return;
    }
    // Cleared before Close, so that the Settle on release does not try to cancel an offer already
    // claimed.
    offer_ = {};
    RefreshClaimButton();
    Close();
}

void UI_Popup_Reward::Settle() {
    // The service refuses to cancel an offer whose claim still runs, so a late claim still pays.
    if (offer_.IsValid()) RewardBoxService::Cancel(offer_);
    offer_ = {};
    claiming_ = false;
    // Emptied before the call, so the callback runs at most once even if it leads back into
    // Settle.
    if (auto onClosed = std::exchange(onClosed_, nullptr)) onClosed();
}

void UI_Popup_Reward::RefreshClaimButton() {
    if (claim_) claim_->SetActive(offer_.IsValid() && !claiming_);
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Reward, "UI_Popup_Reward");

}  // namespace quorbit
