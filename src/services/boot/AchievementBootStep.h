#pragma once
// Start-up step that binds the achievement reports and syncs them now, or at the first sign-in.

#include "framework/boot/BootStep.h"

namespace quorbit {

class AchievementBootStep : public halvicorn::BootStep {
public:
    // Completes at once.
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit
