#pragma once
// Start-up step that pauses the boot for good behind the forced-update popup when an update is
// required; its failure stops the boot.

#include "framework/boot/BootStep.h"

namespace quorbit {

class ForceUpdateBootStep : public halvicorn::BootStep {
public:
    // Never completes while the popup shows; completes when no update is required or the popup
    // cannot be shown.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit
