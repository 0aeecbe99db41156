#pragma once
// The HUD part that now and then sends a reward box across the HUD root "UI_Hud": after the first 600 s of
// real time, once the login popups are over, while the HUD is awake, no screen or popup is open and no box
// flies, it asks the reward box service for an offer and flies the box (template
// "Prefabs/UI/Content/UI_RewardBox"). A tap opens "UI_Popup_Reward" with the offer; a missed box, a popup
// that cannot open, and a box or popup gone with the HUD cancel it, so the service can offer again. Main
// thread only.

#include <functional>
#include <memory>

#include "core/ui/HudPart.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "progression/RewardBoxOffer.h"
#include "ui/hud/UI_RewardBox.h"

namespace quorbit {

class HudRewardBoxController final : public IHudPart, public IHudTickable {
public:
    static constexpr const char* BoxTemplatePath = "Prefabs/UI/Content/UI_RewardBox";
    // Real seconds from the application's start before the first box.
    static constexpr double StartupDelaySeconds = 600;

    HudRewardBoxController() = default;
    HudRewardBoxController(const HudRewardBoxController&) = delete;
    HudRewardBoxController& operator=(const HudRewardBoxController&) = delete;

    // Takes the HUD root and the box template; either missing disables the part (logged).
    void Initialize(HudUiObjects& hud) override;
    void Tick() override;
    // Releases a flying box and cancels the offer (a claim already running is not disturbed); the box's and
    // the popup's callbacks no longer reach this part.
    void Dispose() override;

    // The box was tapped: the reward popup takes the offer, or it is cancelled when the popup cannot open.
    void OpenRewardPopup();
    // The box left the screen untouched.
    void MissReward();
    // The reward popup has settled the offer with the service.
    void ClearOffer() { offer_ = {}; }

    // The box on screen; none when none flies.
    UI_RewardBox* Box() const { return box_.Get(); }
    const RewardBoxOffer& Offer() const { return offer_; }

private:
    bool MayOfferBox() const;
    // The handler, run only while this part lives: the box and the popup may outlive it.
    std::function<void()> Guarded(void (HudRewardBoxController::*handler)()) const;
    void ReleaseBox();
    void CancelOffer();

    engine::Ref<engine::RectTransform> parent_;
    std::shared_ptr<const engine::Template> boxTemplate_;
    engine::Ref<UI_RewardBox> box_;
    RewardBoxOffer offer_;
    std::shared_ptr<HudRewardBoxController* const> self_ = std::make_shared<HudRewardBoxController* const>(this);
};

}  // namespace quorbit
