/*
 * Lets boot go on or holds it, depending on the update check and then on whether the popup
 * appeared. As ForceUpdate always answers false, the step currently ends at its first check.
 */
#include "services/boot/ForceUpdateBootStep.h"

#include "core/loading/LoadingScreen.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "services/ForceUpdate.h"

namespace quorbit {

engine::Task<void> ForceUpdateBootStep::RunAsync() {
    if (!ForceUpdate::IsUpdateRequired()) co_return;
    // The call both shows the popup and reports success, so it must come before the endless wait.
    if (!LoadingScreen::ShowForceUpdatePopup()) {
        engine::Log::Error("[ForceUpdate] Popup could not be shown; continuing boot to avoid a silent lock.");
        co_return;
    }
    engine::Log::Info("[ForceUpdate] Boot paused. Current=" + ForceUpdate::CurrentVersion() +
                      ", minimum=" + ForceUpdate::MinimumVersion() + ".");
    // The player must update: nothing ever completes this.
    engine::TaskCompletionSource<void> never;
    co_await never.GetTask();
}

}  // namespace quorbit
