/*
 * Secures the start-up overlay first, then shows the splash, sets the bar's floor to 0 and
 * attaches boot progress; a missing overlay throws before any of that happens.
 */
#include "core/boot/LoadingOverlayBootStep.h"

#include <stdexcept>

#include "core/loading/LoadingFlow.h"
#include "core/loading/LoadingScreen.h"

namespace quorbit {

engine::Task<void> LoadingOverlayBootStep::RunAsync() {
    if (!LoadingScreen::EnsureStartupOverlay("LoadingCanvas", LoadingScreen::BootOverlaySortingOrder, true))
        throw std::runtime_error("Bootstrap scene is missing UI_LoadingOverlay.");
    LoadingFlow::Show(halvicorn::LoadingType::Splash);
    LoadingScreen::SetProgressAtLeast(0.0f);
    LoadingScreen::AttachBootProgress();
    co_return;
}

}  // namespace quorbit
