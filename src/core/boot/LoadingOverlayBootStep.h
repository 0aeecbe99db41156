#pragma once
// Start-up step that brings up the first scene's loading overlay and ties its bar to the boot's progress.

#include "framework/boot/BootStep.h"

namespace quorbit {

class LoadingOverlayBootStep : public halvicorn::BootStep {
public:
    // Fails with "Bootstrap scene is missing UI_LoadingOverlay." when the scene has no overlay; the boot goes on.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit
