#include "core/loading/LoadingScreen.h"

#include <algorithm>

#include "framework/loading/Loader.h"

namespace quorbit {

void LoadingScreen::SetProgressAtLeast(float p) {
    halvicorn::Loader::SetProgress(std::max(halvicorn::Loader::Progress(), std::clamp(p, 0.0f, 1.0f)));
}

}  // namespace quorbit
