#pragma once
// Start-up step that binds a save file restored from another device to this device's leaderboard identity before the
// player document first loads.

#include "framework/boot/BootStep.h"

namespace quorbit {

class LeaderboardDeviceIdentityBootStep : public halvicorn::BootStep {
public:
    // Fails with "Device-local leaderboard identity could not be applied: " and the reason; that stops the boot.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit
