/*
 * Shows the level-up offer's icon and keeps its countdown on the offer's expiry time. Ticks and
 * progression changes both end in Refresh, which asks LevelUpIapOffers afresh; only a progression
 * change, and the first call from Initialize, grants owed rewards beforehand. The clock's own
 * completion event hides the icon without waiting for the next look.
 */
#include "ui/hud/HudLevelUpIapController.h"

#include "core/ui/HudUiObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "progression/ProgressionConditionEngine.h"
#include "store/LevelUpIapOffers.h"

namespace quorbit {

void HudLevelUpIapController::Initialize(HudUiObjects& hud) {
    engine::GameObject* icon = hud.TryObject("UI_Icon_IAP_LevelUp");
    if (!icon) {
        engine::Log::Warning("[HudLevelUpIapController] Missing UI_Icon_IAP_LevelUp.");
        return;
    }
    UI_Clock* clock = icon->GetComponent<UI_Clock>();
    if (!clock) {
        engine::Log::Warning("[HudLevelUpIapController] UI_Icon_IAP_LevelUp is missing UI_Clock.");
        return;
    }
    // Stored only once both exist, so after either early return Tick finds empty references and
    // stops.
    icon_ = icon;
    clock_ = clock;
    countdownCompleted_ = engine::ScopedConnection<>(clock->CountdownCompleted(), [this] { HideExpiredIcon(); });
    hud.TryBindButton("UI_Icon_IAP_LevelUp", &LevelUpIapOffers::OpenPopup);
    progressionChanged_ =
        engine::ScopedConnection<>(ProgressionConditionEngine::Changed(), [this] { OnProgressionChanged(); });
    OnProgressionChanged();
}

void HudLevelUpIapController::Dispose() {
    countdownCompleted_.Disconnect();
    progressionChanged_.Disconnect();
    icon_ = {};
    clock_ = {};
}

void HudLevelUpIapController::Tick() {
    if (!icon_ || !clock_) return;
    const double now = engine::Time::UnscaledTime();
    // A look at 10.0 seconds sets the next to 11.0, so ticks in between return here. The initial 0
    // lets the first tick through.
    if (now < nextRefreshAt_) return;
    nextRefreshAt_ = now + RefreshIntervalSeconds;
    Refresh();
}

void HudLevelUpIapController::OnProgressionChanged() {
    LevelUpIapOffers::TryGrantAllPendingRewards();
    Refresh();
}

void HudLevelUpIapController::Refresh() {
    std::int64_t expiresAtUnix = 0;
    const bool active = LevelUpIapOffers::TryGetActiveOffer(expiresAtUnix);
    if (icon_) icon_->SetActive(active);
    UI_Clock* clock = clock_.Get();
    if (!clock) return;
    if (!active) {
        clock->SetEnabled(false);
        return;
    }
    // The same target on a running clock is left alone, so the look each second does not restart
    // the countdown. An offer that returns with the same expiry still gets through, because
    // closing it disabled the clock.
    if (clockExpiresAtUnix_ == expiresAtUnix && clock->Enabled()) return;
    clockExpiresAtUnix_ = expiresAtUnix;
    clock->SetCountdownTarget(expiresAtUnix, UIClockCountdownFormat::DaysHours);
    clock->SetEnabled(true);
}

void HudLevelUpIapController::HideExpiredIcon() {
    if (icon_) icon_->SetActive(false);
}

}  // namespace quorbit
