#pragma once
// Start-up step that captures the cloud-save state before anything can replace the save file, and leaves the hand-off
// to the accepted account session.

#include "framework/boot/BootStep.h"

namespace quorbit {

class CloudSaveBootStep : public halvicorn::BootStep {
public:
    // Does all its work at its start; the task is complete at once.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit
