/*
 * Gives a currency reward a limited number of times a day, either at once or after a rewarded ad.
 * Both public configurations share Configure, and a tap goes to Claim, which checks the day's
 * count and reaches StartGrant directly or from the ad's callback. Grant then checks again inside
 * RewardClaimGuard, adds the currency and counts the claim with the shop. Granted gives the
 * feedback if the button still exists. While enabled, the button redraws on shop changes.
 */
#include "ui/popups/UI_DailyFreeRewardButton.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/ads/AdManager.h"
#include "core/ads/ServiceRootAd.h"
#include "core/audio/AudioManager.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/currency/CurrencyManager.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/numbers/BigNumber.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "core/ui/UiLoc.h"
#include "engine/async/Forget.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "progression/RewardClaimGuard.h"
#include "ui/hud/UICollectItemSystem.h"

namespace quorbit {

void UI_DailyFreeRewardButton::ConfigureDailyFreeReward(std::string dailyKey, CurrencyType rewardType,
                                                        std::int32_t rewardAmount, std::int32_t dailyLimit,
                                                        std::function<void()> onClaimed) {
    Configure(std::move(dailyKey), rewardType, rewardAmount, dailyLimit, false, {}, std::move(onClaimed));
}

void UI_DailyFreeRewardButton::ConfigureDailyRewardedAd(std::string dailyKey, CurrencyType rewardType,
                                                        std::int32_t rewardAmount, std::int32_t dailyLimit,
                                                        std::string placement, std::function<void()> onClaimed) {
    Configure(std::move(dailyKey), rewardType, rewardAmount, dailyLimit, true, std::move(placement),
              std::move(onClaimed));
}

void UI_DailyFreeRewardButton::UseCountOnlyLabel() {
    // Configure does not reset this flag, so it may be set before or after configuring. With one
    // of three claims used, the label is "2/3".
    countOnlyLabel_ = true;
    Refresh();
}

void UI_DailyFreeRewardButton::Configure(std::string dailyKey, CurrencyType rewardType, std::int32_t rewardAmount,
                                         std::int32_t dailyLimit, bool requiresRewardedAd, std::string placement,
                                         std::function<void()> onClaimed) {
    Initialize();
    dailyKey_ = std::move(dailyKey);
    rewardType_ = rewardType;
    // Negative amounts and limits become 0, which leaves the button unconfigured below; the clamp
    // in Refresh also relies on a limit that is not negative.
    rewardAmount_ = std::max(rewardAmount, 0);
    dailyLimit_ = std::max(dailyLimit, 0);
    requiresRewardedAd_ = requiresRewardedAd;
    placement_ = std::move(placement);
    onClaimed_ = std::move(onClaimed);
    configured_ = !dailyKey_.empty() && rewardAmount_ > 0 && dailyLimit_ > 0;
    // Set even when the configuration is incomplete, as Claim then returns without doing anything.
    SetEvent([this] { Claim(); });
    Refresh();
}

void UI_DailyFreeRewardButton::Refresh() {
    ShopManager* shop = ServiceRootShop::Current();
    if (!configured_ || !shop) return;
    // With a limit of 3, one claim leaves 2; a count of 5, possible if the limit was lowered,
    // gives -2 and is clamped to 0.
    const std::int32_t remaining = std::clamp(dailyLimit_ - shop->GetFreeCountToday(dailyKey_), 0, dailyLimit_);
    SetText(countOnlyLabel_ ? std::to_string(remaining) + "/" + std::to_string(dailyLimit_)
                            : UiLoc::Format(UiLoc::GeneralTable, CountLabelKey, remaining, dailyLimit_));
    SetTextColor(engine::Color::White());
    if (engine::Button* button = Button()) button->SetInteractable(remaining > 0);
}

void UI_DailyFreeRewardButton::Claim() {
    ShopManager* shop = ServiceRootShop::Current();
    if (!configured_ || !shop) return;
    // Checked before the ad, so that nobody watches one for a reward already used up; the redraw
    // corrects a label that was out of date.
    if (!shop->HasFreeRemaining(dailyKey_, dailyLimit_)) {
        Refresh();
        return;
    }
    if (!requiresRewardedAd_) {
        StartGrant();
        return;
    }
    if (AdManager* ads = ServiceRootAd::Current())
        ads->ShowRewarded([button = engine::Ref<UI_DailyFreeRewardButton>(this)] {
            if (button) button->StartGrant();
        }, placement_);
}

void UI_DailyFreeRewardButton::StartGrant() {
    // The values are handed over as they are now, so reconfiguring the button during the claim
    // does not change what is granted.
    engine::Forget(Grant(engine::Ref<UI_DailyFreeRewardButton>(this), dailyKey_, rewardType_, rewardAmount_,
                         dailyLimit_));
}

// Static, with parameters taken by value: they live in the coroutine's frame and outlast both the
// caller and the button across the suspension.
engine::Task<void> UI_DailyFreeRewardButton::Grant(engine::Ref<UI_DailyFreeRewardButton> button, std::string dailyKey,
                                                   CurrencyType rewardType, std::int32_t rewardAmount,
                                                   std::int32_t dailyLimit) {
    bool granted = false;
    try {
        // Capturing by reference works because the frame holding these parameters stays alive
        // while the guard is awaited.
        granted = co_await RewardClaimGuard::TryExecuteAsync([&] {
            ShopManager* shop = ServiceRootShop::Current();
            CurrencyManager* wallets = ServiceRootCurrency::Current();
            // Asked again because another claim may have used the last one since the tap; in that
            // case nothing is added or counted.
            if (!shop || !wallets || !shop->HasFreeRemaining(dailyKey, dailyLimit)) return false;
            wallets->Add(rewardType, rewardAmount);
            shop->IncrementFreeCountToday(dailyKey);
            // Reached only after the currency was added and the claim counted, with no suspension
            // between the two.
            return true;
        });
    } catch (const std::exception& error) {
        // The task is started without anyone awaiting it, so a failure is logged here; granted
        // stays false and no feedback is given.
        engine::Log::Error(std::string("[UI_DailyFreeRewardButton] The daily reward claim failed: ") + error.what());
    }
    // The reward is already in the wallet here; only the sound, the flying icons and the caller's
    // reaction depend on the button.
    if (granted && button) button->Granted(rewardType, rewardAmount);
}

void UI_DailyFreeRewardButton::Granted(CurrencyType rewardType, std::int32_t rewardAmount) {
    if (AudioManager* audio = ServiceRootAudio::Current()) audio->PlaySFX(SFX::Reward);
    // Shows the granted amount from the arguments, as the fields may have been reconfigured
    // meanwhile.
    UICollectItemSystem::CollectCurrencyFromUI(rewardType, RectTransform(), BigNumber::FromLong(rewardAmount));
    Refresh();
    // Runs last, after the button shows the new count.
    if (onClaimed_) onClaimed_();
}

void UI_DailyFreeRewardButton::OnEnable() {
    UI_Button::OnEnable();
    ShopManager* shop = ServiceRootShop::Current();
    // Connected anew on each enable, because OnDisable drops it; the Refresh below catches up with
    // claims counted in between.
    shopChanged_ = shop ? engine::ScopedConnection<>(shop->Changed(), [this] { Refresh(); }) : engine::ScopedConnection<>();
    Refresh();
}

void UI_DailyFreeRewardButton::OnDisable() {
    shopChanged_ = {};
    UI_Button::OnDisable();
}

ENGINE_REGISTER_COMPONENT(UI_DailyFreeRewardButton, "UI_DailyFreeRewardButton");

}  // namespace quorbit
