#pragma once
// The HUD's icons that open popups and side screens (settings, attendance, missions, shop, advert buffs,
// auto upgrade, auto star income, weekly offer, double speed, leaderboard, mail). It keys their badges and
// keeps their small live texts: the buff timers, the auto-upgrade state, the auto-star fill, the
// double-speed button and the weekly-offer icon. Every object is optional except the setting, attendance
// and mission buttons, whose absence is logged. Cheap visuals refresh every tick, the timer texts once a
// second, the notice state every five seconds at most.

#include <optional>
#include <string>

#include "core/ui/HudPart.h"
#include "core/ui/UI_MaskedProgressBar.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class HudUiObjects;

class HudPopupButtons final : public IHudPart, public IHudTickable {
public:
    // Unscaled seconds between timer-text refreshes, and between notice-state refresh requests.
    static constexpr double SecondRefreshInterval = 1;
    static constexpr double NoticeRefreshInterval = 5;

    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;
    void Tick() override;

    // The double-speed boost runs and the content controller is on the idle stage.
    static bool IsTimeX2AvailableInCurrentContent();

private:
    void LookUpViews(const HudUiObjects& hud);
    void RefreshBuffTimers();
    void RefreshAutoLabel();
    void RefreshAutoStarFill();
    void RefreshTimeX2Button();
    void RefreshWeeklyIcon();

    engine::Ref<halvicorn::UI_Text> attackTimer_;
    engine::Ref<halvicorn::UI_Text> goldTimer_;
    engine::Ref<halvicorn::UI_Text> autoLabel_;
    engine::Ref<UI_MaskedProgressBar> autoStarProgress_;
    engine::ObjectHandle timeX2Wrapper_;
    engine::ObjectHandle weeklyIapIcon_;
    std::optional<bool> timeX2Visible_;
    int lastAutoStarPending_ = -1;
    bool autoStarProgressInitialized_ = false;
    std::string lastAttackLabel_;
    std::string lastGoldLabel_;
    std::string lastAutoLabel_;
    double nextSecondRefreshAt_ = 0;
    double nextNoticeRefreshAt_ = 0;
    engine::ScopedConnection<> buffsChanged_;
};

}  // namespace quorbit
