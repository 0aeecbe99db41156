#include "root/OfflineAppLifecycle.h"

#include <cstdint>
#include <optional>

#include "core/data/ContentType.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/scene/Application.h"
#include "framework/boot/Boot.h"
#include "framework/save/Save.h"
#include "modes/ContentController.h"
#include "progression/ModeProgress.h"
#include "progression/OfflineNotificationScheduler.h"
#include "progression/OfflineProgress.h"
#include "root/Main.h"
#include "root/boot/PlayerBootStep.h"

namespace quorbit::OfflineAppLifecycle {
namespace {

// The away time starts at the last save the server clock could date.
void SaveWithLastSeen() {
    if (const std::optional<std::int64_t> now = ServerTime::Now()) ProcessPlayerData().LastSeenUnix.SetValue(*now);
    halvicorn::Save::SaveAll();
}

void Leave() {
    SaveWithLastSeen();
    OfflineNotificationScheduler::ScheduleForBackground();
}

void Resume() {
    OfflineNotificationScheduler::EnterForeground();
    const std::optional<std::int64_t> now = ServerTime::Now();
    if (!now) return;
    PlayerData& data = ProcessPlayerData();
    const OfflineProgressResult result = OfflineProgress::ComputeAndApply(data.LastSeenUnix.Value(), *now);
    data.LastSeenUnix.SetValue(*now);
    halvicorn::Save::SaveAll();
    if (RedDotManager* redDots = Main::IsInitialized() ? Main::RedDot() : nullptr) redDots->RefreshAll();
    if (!result.HasProgress()) return;
    // The idle field was built for the stage before the time away.
    ContentController* content = Main::Content();
    if (content && content->CurrentContent() == ContentType::Idle) content->ReloadCurrentHidden();
    OfflineProgress::NotifyResumed(result);
}

void OnPause(bool paused) {
    if (!paused) {
        Resume();
        return;
    }
    OfflineProgress::RecordBackgroundEligibility(ModeProgress::CurrentContent() == ContentType::Idle);
    Leave();
}

}  // namespace

void Install() {
    // Before the start-up step has replayed the absence, leaving would date it away and coming back
    // would replay it ahead of the save and the design data.
    halvicorn::Boot::OnStepCompleted().Add([](halvicorn::IBootStep& step) {
        if (!dynamic_cast<PlayerBootStep*>(&step)) return;
        engine::Application::PauseChanged().Add(&OnPause);
        engine::Application::Quitting().Add(&Leave);
        OfflineNotificationScheduler::EnterForeground();
    });
}

}  // namespace quorbit::OfflineAppLifecycle
