#include "root/boot/CloudSaveBootStep.h"

#include "engine/core/Log.h"
#include "online/LeaderboardDeviceIdentity.h"
#include "persistence/CloudSaveSupportDiagnostics.h"
#include "persistence/CloudSaveSystem.h"
#include "ui/CloudSaveSelectionPopupPresenter.h"

namespace quorbit {

engine::Task<void> CloudSaveBootStep::RunAsync() {
    // The guest identity must exist before a cloud copy can replace the save file.
    LeaderboardDeviceIdentity::CaptureBeforeCloudSync();
    CloudSaveSystem::CaptureStartupLocalSnapshot();
    CloudSaveSupportDiagnostics::RecordAccountObservation("startup_sync");
    if (CloudSaveSystem::HasAccountMismatch()) CloudSaveSelectionPopupPresenter::ShowAccountMismatchNoticeWhenReady();
    engine::Log::Info("[CloudSave] Startup handoff deferred until the account server accepts the session.");
    co_return;
}

}  // namespace quorbit
