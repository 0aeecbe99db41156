/*
 * Shows the login popups one after another as a coroutine: attendance, offline progress, then the
 * notice. Run waits for the loader, the account gate and the notice refresh before it decides what
 * is due, then holds at each popup until it closes. Both ways out go through Complete, which marks
 * the sequence as completed on the HUD.
 */
#include "ui/hud/HudLoginPopups.h"

#include <string>

#include "core/ui/CurrentPopup.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/async/Task.h"
#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "framework/loading/Loader.h"
#include "online/Inbox.h"
#include "persistence/AccountStartupGate.h"
#include "progression/Attendance.h"
#include "progression/OfflineProgress.h"
#include "progression/TutorialProgress.h"
#include "services/AchievementPreview.h"
#include "services/AnalyticsEvents.h"
#include "ui/popups/UI_Popup_Daily_Reward.h"
#include "ui/popups/UI_Popup_Notice.h"
#include "ui/popups/UI_Popup_Offline_Status.h"

namespace quorbit::HudLoginPopups {
namespace {

// Never cleared while the process lives: a rebuilt HUD does not open the notice by itself again.
bool noticeAutoOpenedThisSession = false;

// Without an interface manager a popup counts as closed, so a wait on it ends instead of hanging.
template <typename Popup>
bool IsOpen() {
    UIManager* ui = ServiceRootUI::Current();
    return ui && ui->GetPopup<Popup>();
}

bool AnyScreenOpen() {
    UIManager* ui = ServiceRootUI::Current();
    return ui && ui->UIOpened();
}

void OpenDailyReward() { OpenCurrentPopupPrefab<UI_Popup_Daily_Reward>("UI_Popup_Daily_Reward"); }

void Complete() {
    UI_Hud::SetLoginPopupSequenceCompleted(true);
    if (!TutorialProgress::UsesTutorialFlows()) AchievementPreview::TryShowOnce();
}

}  // namespace

engine::Routine Run() {
    // Each wait checks at once, then once a frame.
    while (halvicorn::Loader::IsShowing() || !AccountStartupGate::CanPresentLoginPopups()) co_await engine::WaitFrame{};
    AnalyticsEvents::GameStart();
    const engine::Task<void> refresh = Inbox::RefreshNoticeStateAsync();
    while (!refresh.IsCompleted()) co_await engine::WaitFrame{};
    // A failed refresh is only logged; the sequence goes on with the notice state the inbox has.
    if (refresh.IsFaulted())
        engine::Log::Warning("[UI_Hud] Initial notice refresh failed: " +
                             engine::InnermostErrorMessage(refresh.Error()));

    // All three are settled before the first popup opens, so nothing that happens while one is
    // open changes which others follow.
    const bool attendance = Attendance::ShouldOpenOnLogin();
    const OfflineProgressResult offline = OfflineProgress::LastResult();
    const bool notice = !noticeAutoOpenedThisSession && Inbox::HasUnreadNotice();
    if (attendance) {
        OpenDailyReward();
        while (IsOpen<UI_Popup_Daily_Reward>()) co_await engine::WaitFrame{};
    }
    // With attendance shown but no offline progress and no notice, neither branch runs and the
    // sequence still waits below for open screens. The early finish needs all three to be absent.
    if (offline.HasProgress()) {
        ShowOfflineProgress(offline);
        while (IsOpen<UI_Popup_Offline_Status>()) co_await engine::WaitFrame{};
    } else if (!attendance && !notice) {
        // Nothing to show: other open screens are not waited for.
        Complete();
        co_return;
    }
    // The flag is set only when the notice did open, so after a failed attempt a later Run can try
    // again.
    if (notice && UI_Popup_Notice::Open()) {
        noticeAutoOpenedThisSession = true;
        while (IsOpen<UI_Popup_Notice>()) co_await engine::WaitFrame{};
    }
    while (AnyScreenOpen()) co_await engine::WaitFrame{};
    Complete();
}

void ShowOfflineProgress(const OfflineProgressResult& result) {
    // If the popup cannot be opened the result is simply not shown, and Run's wait finds nothing
    // open and moves on.
    auto* popup = OpenCurrentPopupPrefab<UI_Popup_Offline_Status>("UI_Popup_Offline_Status");
    if (!popup) return;
    popup->Show({result.AwaySeconds(), result.BeforeStage(), result.AfterStage(), result.BeforeAttackLevel(),
                 result.AfterAttackLevel(), result.BeforeSpeedLevel(), result.AfterSpeedLevel(),
                 result.BeforeGoldLevel(), result.AfterGoldLevel(), result.StageCapped()});
}

// The notice flag is the only static here; another one added would need its reset in this function
// too.
void ResetStatics() { noticeAutoOpenedThisSession = false; }

ENGINE_REGISTER_STATICS(Game, &ResetStatics);

}  // namespace quorbit::HudLoginPopups
