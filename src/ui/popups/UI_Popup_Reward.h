#pragma once
// The reward box's popup (template "UI_Popup_Reward"): shows the offer's amount in "txtAmount" and claims it
// through the reward box service with "btnClaim", interactable only for a valid offer and while no claim
// runs; "btnClose" closes it. However it goes (closed, or released with the HUD), an offer not claimed is
// cancelled with the service and onClosed runs once. Least form until the reward popups land: the claim
// runs at once, with no advert before it. Main thread only.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Text.h"
#include "progression/RewardBoxOffer.h"
#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Reward final : public GamePopup {
public:
    bool AllowDuplicate() const override { return false; }

    // Offers this box; an offer shown before and not claimed is cancelled first, and its onClosed runs.
    void Show(RewardBoxOffer offer, std::function<void()> onClosed);

    void SetFields(const nlohmann::json&) {}

protected:
    // Takes "txtAmount" (optional), "btnClaim" and "btnClose".
    void OnInitialize() override;
    // Settles the offer: cancelled unless claimed; then onClosed.
    void OnRelease() override;

private:
    void Claim();
    // The claim outlives the popup (the service keeps the offer while it runs); its answer goes to the
    // showing that asked, while the popup still shows it.
    static engine::Task<void> ClaimFor(engine::Ref<UI_Popup_Reward> popup, std::uint32_t showing,
                                       RewardBoxOffer offer);
    void ClaimEnded(bool claimed);
    void Settle();
    void RefreshClaimButton();

    engine::Ref<halvicorn::UI_Text> amount_;
    engine::Ref<halvicorn::UI_Button> claim_;
    RewardBoxOffer offer_;
    std::function<void()> onClosed_;
    bool claiming_ = false;
    // Tells a claim that ends late which showing it belongs to.
    std::uint32_t showing_ = 0;
};

}  // namespace quorbit
