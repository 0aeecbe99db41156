/*
 * Connects named HUD objects to the popups and panels they open, and keeps the small texts and
 * fills on them current. Initialize keys the badges, looks the views up, binds the button table
 * and then draws everything once, so the views must be found before the first refresh. Tick
 * repeats the refreshes at three rates, and a change of the advert buffs redraws their timers in
 * between. Most refreshes remember what they last showed and write to the view only when that
 * differs.
 */
#include "ui/hud/HudPopupButtons.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/reddot/RedDotKey.h"
#include "core/scene/TransformFinder.h"
#include "core/time/DurationText.h"
#include "core/ui/CurrentPopup.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "online/Inbox.h"
#include "progression/AdBuffs.h"
#include "progression/AutoStarIncome.h"
#include "progression/AutoUpgrade.h"
#include "progression/TimeX2Boost.h"
#include "services/AnalyticsEvents.h"
#include "store/StoreEntitlements.h"
#include "store/WeeklyIapOffers.h"
#include "ui/panels/UI_Panel_SeasonPass.h"
#include "ui/panels/UI_Panel_Shop.h"
#include "ui/popups/UI_Popup_AutoGainStar.h"
#include "ui/popups/UI_Popup_Daily_Reward.h"
#include "ui/popups/UI_Popup_IAP_Weekly.h"
#include "ui/popups/UI_Popup_Notice.h"
#include "ui/reddot/UI_RedDot.h"

namespace quorbit {
namespace {

constexpr float AutoStarFillSeconds = 0.25f;

struct Badge {
    std::string_view icon;
    RedDotKey key;
    // Text handed to UI_RedDot::KeyBadgeOf together with the icon and the key, so each entry
    // carries its own message.
    std::string_view missingView;
};

constexpr Badge Badges[] = {
    {"UI_Icon_Mission", RedDotKey::MissionClaimable, "[HudPopupButtons] 'UI_RedDot' is missing UI_RedDot."},
    {"btnLeaderboard", RedDotKey::LeaderboardDisplayNamePending,
     "[HudPopupButtons] 'btnLeaderboard/UI_RedDot' is missing UI_RedDot."},
    {"UI_Icon_Shop", RedDotKey::ShopDailyFreeRewardAvailable,
     "[HudPopupButtons] 'UI_Icon_Shop/UI_RedDot' is missing UI_RedDot."},
    {"btnMail", RedDotKey::InboxAttentionAvailable, "[HudPopupButtons] 'btnMail/UI_RedDot' is missing UI_RedDot."},
};

// The action is a plain function pointer, which lets the table be constexpr. An action therefore
// captures nothing and has to find the current UI when it is pressed.
struct PopupButton {
    std::string_view object;
    bool required;
    void (*action)();
};

template <typename Popup>
void OpenPopup(const std::string& templateName) {
    OpenCurrentPopupPrefab<Popup>(templateName);
}

// Popups with no view of their own yet open as plain popups from their template.
void OpenTemplatePopup(const std::string& templateName) { OpenPopup<halvicorn::UI_Popup>(templateName); }

// Does nothing while there is no current UI manager.
template <typename Panel>
void OpenPanel() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->OpenPanel<Panel>();
}

void OpenShop() {
    // Sent before the panel is opened, so the press is reported even when there is no UI manager
    // to open it.
    AnalyticsEvents::ShopOpen("popup");
    OpenPanel<UI_Panel_Shop>();
}

void OpenAutoGainStar() {
    if (auto* popup = OpenCurrentPopupPrefab<UI_Popup_AutoGainStar>("UI_Popup_AutoGainStar")) popup->Show();
}

// The condition is read again at the press, because the button's visibility is only as fresh as
// the last tick.
void OpenTimeX2() {
    if (HudPopupButtons::IsTimeX2AvailableInCurrentContent()) OpenTemplatePopup("UI_Popup_TimeX2");
}

// The required flag decides between BindButton and TryBindButton in Initialize. The two advert
// icons share one popup.
constexpr PopupButton PopupButtons[] = {
    {"btnSetting", true, [] { OpenTemplatePopup("UI_Popup_Setting"); }},
    {"btnAttendance", true, [] { OpenPopup<UI_Popup_Daily_Reward>("UI_Popup_Daily_Reward"); }},
    {"UI_Icon_Mission", true, &OpenPanel<UI_Panel_SeasonPass>},
    {"UI_Icon_Ads_Attack", false, [] { OpenTemplatePopup("UI_Popup_Buff"); }},
    {"UI_Icon_Ads_Coin", false, [] { OpenTemplatePopup("UI_Popup_Buff"); }},
    {"UI_Icon_Shop", false, &OpenShop},
    {"UI_Icon_AutoGainStar", false, &OpenAutoGainStar},
    {"UI_Icon_AutoUpgrade", false, [] { OpenTemplatePopup("UI_Popup_AutoUpgrade"); }},
    {"UI_Icon_IAP_Weekly", false, [] { UI_Popup_IAP_Weekly::Open(); }},
    {"btnTimeX2", false, &OpenTimeX2},
    {"btnLeaderboard", false, [] { OpenTemplatePopup("UI_Popup_Leaderboard"); }},
    {"btnMail", false, [] { UI_Popup_Notice::Open(); }},
};

// Ownership wins over any time left. Otherwise a buff with no seconds remaining shows "X3", and a
// running one, say with 90 seconds left, shows its countdown.
std::string BuffLabel(AdBuffType type, bool permanent) {
    if (permanent) return "On";
    const std::int64_t remaining = AdBuffs::RemainingSeconds(type);
    return remaining <= 0 ? "X3" : DurationText::MinutesSeconds(remaining);
}

// Skips the text write when nothing changed, which matters because callers ask every second. The
// remembered label starts empty, so the first non-empty label is always written.
void ShowLabel(halvicorn::UI_Text& text, std::string& last, std::string label) {
    if (label == last) return;
    last = std::move(label);
    text.SetText(last);
}

}  // namespace

bool HudPopupButtons::IsTimeX2AvailableInCurrentContent() { return TimeX2Boost::IsIdleCatchUpActive(); }

void HudPopupButtons::Initialize(HudUiObjects& hud) {
    for (const Badge& badge : Badges) UI_RedDot::KeyBadgeOf(hud.TryObject(badge.icon), badge.key, badge.missingView);
    Inbox::RefreshNoticeStateIfDue();
    LookUpViews(hud);
    for (const PopupButton& button : PopupButtons) {
        if (button.required)
            hud.BindButton(button.object, button.action);
        else
            hud.TryBindButton(button.object, button.action);
    }
    // Lets a changed buff show at once instead of waiting up to a second for the next timed
    // refresh.
    buffsChanged_ = engine::ScopedConnection<>(AdBuffs::Changed(), [this] { RefreshBuffTimers(); });

    RefreshBuffTimers();
    RefreshAutoLabel();
    // Runs before the fill is read, because the first reading is shown without a tween.
    AutoStarIncome::Sync(false);
    RefreshAutoStarFill();
    RefreshTimeX2Button();
    RefreshWeeklyIcon();
}

void HudPopupButtons::LookUpViews(const HudUiObjects& hud) {
    attackTimer_ = hud.TryTextIn("UI_Icon_Ads_Attack", "txtIcon");
    goldTimer_ = hud.TryTextIn("UI_Icon_Ads_Coin", "txtIcon");
    autoLabel_ = hud.TryTextIn("UI_Icon_AutoUpgrade", "txtAuto");
    // A HUD without this icon is accepted silently; only an icon that lacks its progress bar is
    // logged.
    if (engine::GameObject* autoStar = hud.TryObject("UI_Icon_AutoGainStar")) {
        autoStarProgress_ = TransformFinder::TryComponent<UI_MaskedProgressBar>(autoStar, "UI_MaskedProgressBar");
        if (!autoStarProgress_)
            engine::Log::Error(
                "[HudPopupButtons] 'UI_Icon_AutoGainStar/UI_MaskedProgressBar' is missing UI_MaskedProgressBar.");
    }
    timeX2Wrapper_ = hud.TryObject("btnTimeX2_Wrapper");
    weeklyIapIcon_ = hud.TryObject("UI_Icon_IAP_Weekly");
}

// Both deadlines start at 0, so the first tick normally runs every refresh. Each new deadline
// counts from the current time and not from the old deadline: a tick at 10.3 s for a deadline of
// 10 s sets the next to 11.3 s, and a long frame causes one refresh, not several.
void HudPopupButtons::Tick() {
    const double now = engine::Time::UnscaledTime();
    if (now >= nextNoticeRefreshAt_) {
        nextNoticeRefreshAt_ = now + NoticeRefreshInterval;
        Inbox::RefreshNoticeStateIfDue();
    }
    if (now >= nextSecondRefreshAt_) {
        nextSecondRefreshAt_ = now + SecondRefreshInterval;
        RefreshBuffTimers();
        RefreshAutoLabel();
        RefreshWeeklyIcon();
    }
    RefreshAutoStarFill();
    RefreshTimeX2Button();
}

void HudPopupButtons::Dispose() {
    buffsChanged_.Disconnect();
    weeklyIapIcon_ = {};
}

void HudPopupButtons::RefreshBuffTimers() {
    // One product covers both buffs, so owning it turns both labels to "On".
    const bool permanent = StoreEntitlements::IsOwned(AdBuffs::PermanentPackProductId);
    if (attackTimer_) ShowLabel(*attackTimer_, lastAttackLabel_, BuffLabel(AdBuffType::Attack, permanent));
    if (goldTimer_) ShowLabel(*goldTimer_, lastGoldLabel_, BuffLabel(AdBuffType::Gold, permanent));
}

void HudPopupButtons::RefreshAutoLabel() {
    if (autoLabel_) ShowLabel(*autoLabel_, lastAutoLabel_, AutoUpgrade::Enabled() ? "On" : "Auto");
}

void HudPopupButtons::RefreshAutoStarFill() {
    UI_MaskedProgressBar* bar = autoStarProgress_.Get();
    if (!bar) return;
    // Switched-off income counts as no pending stars, so the bar empties.
    const int pending = AutoStarIncome::Enabled() ? AutoStarIncome::PendingStars() : 0;
    const float ratio = static_cast<float>(pending) / AutoStarIncome::MaxPendingStars;
    // The first value is set directly, so the bar does not sweep up from the template's fill.
    // Later a tween starts only when the count changes; starting one every tick would keep
    // restarting it before it could finish.
    if (!autoStarProgressInitialized_) {
        autoStarProgressInitialized_ = true;
        bar->Set(ratio);
    } else if (pending != lastAutoStarPending_) {
        bar->SetSmooth(ratio, AutoStarFillSeconds, engine::Ease::OutSine);
    }
    lastAutoStarPending_ = pending;
}

void HudPopupButtons::RefreshTimeX2Button() {
    engine::GameObject* wrapper = timeX2Wrapper_.Get();
    if (!wrapper) return;
    const bool available = IsTimeX2AvailableInCurrentContent();
    // The optional is empty before the first call and then equals neither true nor false, so the
    // first call always sets the wrapper's state, whatever the template had.
    if (timeX2Visible_ == available) return;
    timeX2Visible_ = available;
    wrapper->SetActive(available);
}

void HudPopupButtons::RefreshWeeklyIcon() {
    engine::GameObject* icon = weeklyIapIcon_.Get();
    if (!icon) return;
    std::string weekKey;
    std::int64_t closesAtUnix = 0;
    // Only the returned flag matters here; the week key and closing time are required by the call
    // and then dropped.
    icon->SetActive(WeeklyIapOffers::TryGetWindow(weekKey, closesAtUnix));
}

}  // namespace quorbit
