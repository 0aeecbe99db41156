#include "core/loading/LoadingFlow.h"

#include <algorithm>

#include "core/loading/LoadingScreen.h"

namespace quorbit {

float LoadingFlow::BootProgress(float p) { return BootStart + (BootEnd - BootStart) * std::clamp(p, 0.0f, 1.0f); }

void LoadingFlow::SetAtLeast(float p) { LoadingScreen::SetProgressAtLeast(p); }

}  // namespace quorbit
