#pragma once
// Start-up step that waits until the platform game-services sign-in attempt has finished; it never fails.

#include "framework/boot/BootStep.h"

namespace quorbit {

class SocialBootStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override;
};

}  // namespace quorbit
