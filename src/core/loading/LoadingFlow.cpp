#include "core/loading/LoadingFlow.h"

#include <algorithm>

#include "core/loading/LoadingScreen.h"
#include "framework/loading/Loader.h"

namespace quorbit {

float LoadingFlow::BootProgress(float p) { return BootStart + (BootEnd - BootStart) * std::clamp(p, 0.0f, 1.0f); }

// Training and game overlay modes come with the overlay view; until then the boot mode is the only one.
void LoadingFlow::Show(halvicorn::LoadingType type) {
    LoadingScreen::EnsureStartupOverlay("LoadingCanvas", LoadingScreen::BootOverlaySortingOrder, true);
    if (!halvicorn::Loader::IsShowing()) halvicorn::Loader::Show(type);
}

void LoadingFlow::SetAtLeast(float p) { LoadingScreen::SetProgressAtLeast(p); }

}  // namespace quorbit
